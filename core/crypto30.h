// The file cipher of the database send: a whole file is enciphered in place
// and travels as hexadecimal text; the receiving service deciphers it with
// the same key text.
//
// The cipher is AES-256 in the chaining mode the receiving service expects
// (see CtsEncipherer): the key is the RIPEMD-256 digest of the key text, and
// the feedback starts from the enciphered all-ones block.  The key text is
// not part of the program: callers read it from the installation's settings
// ("CipherKeyText" in the "Main" section) and pass it in; an empty key text
// is refused.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/crypto/aes256_block_cipher.h"

// The feedback cipher over a stream of bytes.  Each full 16-byte block P
// gives C = E(P xor F), after which F becomes C xor F; a final partial block
// of n bytes gives P xor E(F) over n bytes, after which F becomes F xor E(F).
// The output is as long as the input.  Feeding the input in pieces whose
// lengths are multiples of 16 gives the same bytes as one pass.
class CtsEncipherer
{
public:
    // Raises Exception when KeyText is empty.
    explicit CtsEncipherer(const QString& KeyText);

    QByteArray Encipher(const QByteArray& Data);

private:
    Aes256BlockCipher m_cipher;
    uint8_t m_feedback[Aes256BlockCipher::BlockSize];
};

// The enciphered bytes of Data, as long as Data, or with AsHex their
// upper-case hexadecimal text (two digits a byte, no separators).  Empty Data
// gives an empty result.  Raises Exception when KeyText is empty.
QByteArray EncipherText(const QByteArray& Data, bool AsHex, const QString& KeyText);

// Replaces the file's bytes by their encipherment (EncipherText).  False,
// with the file left alone, when the key text is empty, the file does not
// exist or is empty, or the new content cannot be written; the file is
// replaced only once the whole new content is on disk, so a failed write
// never leaves a truncated file.  Raises Exception when the file cannot be
// opened for reading or the new content cannot be created in its folder.
bool EncipherFile(const QString& FileName, bool AsHex, const QString& KeyText);
