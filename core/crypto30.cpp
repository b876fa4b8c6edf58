/*
 * Enciphers byte arrays and whole files with a chained AES-256 block cipher. EncipherFile reads
 * the file, EncipherText runs the bytes through a new CtsEncipherer and optionally turns them into
 * hexadecimal, and the result replaces the file. The feedback block is the state carried from one
 * Encipher call to the next, so the pieces of a stream must go through one object in order.
 */
#include "core/crypto30.h"

#include <QSaveFile>
#include <cstring>

#include "core/general_utilities.h"
#include "core/utility_texts.h"
#include "platform/crypto/ripemd256.h"
#include "platform/text/delphi_text.h"

namespace {

constexpr int BlockSize = Aes256BlockCipher::BlockSize;

QByteArray CipherKey(const QString& KeyText)
{
    if (KeyText.isEmpty())
        throw Exception(QStringLiteral("No cipher key text is configured."));
    // The digest is 32 bytes long, which is the key length AES-256 takes whatever the length of
    // the text.
    return Ripemd256Digest(KeyText.toLatin1());
}

} // namespace

CtsEncipherer::CtsEncipherer(const QString& KeyText) : m_cipher(CipherKey(KeyText))
{
    std::memset(m_feedback, 0xFF, BlockSize);
    m_cipher.EncryptBlock(m_feedback, m_feedback);
}

QByteArray CtsEncipherer::Encipher(const QByteArray& Data)
{
    QByteArray out(Data.size(), '\0');
    const auto* in = reinterpret_cast<const uint8_t*>(Data.constData());
    auto* result = reinterpret_cast<uint8_t*>(out.data());
    // For 37 bytes this is 37 - 5 = 32: two full blocks go through the loop and the last 5 bytes
    // through the tail below.
    const qsizetype fullBytes = Data.size() - Data.size() % BlockSize;

    uint8_t block[BlockSize];
    for (qsizetype at = 0; at < fullBytes; at += BlockSize) {
        for (int i = 0; i < BlockSize; ++i)
            block[i] = in[at + i] ^ m_feedback[i];
        m_cipher.EncryptBlock(block, result + at);
        // The feedback is changed only after the block is enciphered, since the XOR above needs
        // its old value.
        for (int i = 0; i < BlockSize; ++i)
            m_feedback[i] ^= result[at + i];
    }

    const qsizetype rest = Data.size() - fullBytes;
    if (rest > 0) {
        m_cipher.EncryptBlock(m_feedback, block);
        for (qsizetype i = 0; i < rest; ++i)
            result[fullBytes + i] = in[fullBytes + i] ^ block[i];
        for (int i = 0; i < BlockSize; ++i)
            m_feedback[i] ^= block[i];
    }
    return out;
}

QByteArray EncipherText(const QByteArray& Data, bool AsHex, const QString& KeyText)
{
    CtsEncipherer encipherer(KeyText);
    const QByteArray bytes = encipherer.Encipher(Data);
    return AsHex ? bytes.toHex().toUpper() : bytes;
}

bool EncipherFile(const QString& FileName, bool AsHex, const QString& KeyText)
{
    // Tested here so that a missing key gives False; EncipherText would raise instead.
    if (KeyText.isEmpty())
        return false;

    QByteArray plain;
    if (!ReadFileToString(FileName, false, plain))
        return false;

    const QByteArray enciphered = EncipherText(plain, AsHex, KeyText);

    // The new content goes to a temporary file beside the original, which is
    // replaced by a rename only when every byte has been written.  Unbuffered,
    // because a buffered flush lets a short write (disk full, size limit)
    // pass unnoticed and the commit would then install a truncated file.
    QSaveFile target(FileName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Exception(Format(QString::fromLatin1(kCannotCreateFile), {FileName, target.errorString()}));
    if (target.write(enciphered) != enciphered.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}
