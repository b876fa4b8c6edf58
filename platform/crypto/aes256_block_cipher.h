// One-block AES-256 (Rijndael with a 16-byte block and a 32-byte key)
// encryption.  Chaining modes are built by the callers on top of this single
// block transform, because the file cipher uses a mode no library offers; the
// block transform itself is Crypto++'s.
//
//   Aes256BlockCipher cipher(key32);
//   cipher.EncryptBlock(in16, out16);
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

class Aes256BlockCipher
{
public:
    static constexpr int BlockSize = 16;
    static constexpr int KeySize = 32;

    // Key must hold exactly KeySize bytes; any other length raises Exception.
    explicit Aes256BlockCipher(const QByteArray& Key);
    ~Aes256BlockCipher();
    Aes256BlockCipher(const Aes256BlockCipher&) = delete;
    Aes256BlockCipher& operator=(const Aes256BlockCipher&) = delete;

    // Enciphers one block; In and Out may be the same buffer.
    void EncryptBlock(const uint8_t* In, uint8_t* Out) const;
    // The same on a QByteArray of exactly BlockSize bytes.
    QByteArray EncryptBlock(const QByteArray& Block) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
