/*
 * Holds a Crypto++ key schedule that is set up once in the constructor and then used to encrypt
 * single blocks. The QByteArray overload checks the length and hands over to the pointer overload,
 * which trusts its caller to supply 16 bytes on both sides.
 */
#include "platform/crypto/aes256_block_cipher.h"

#include <crypto++/rijndael.h>

#include "platform/text/delphi_exception.h"

struct Aes256BlockCipher::Impl
{
    CryptoPP::Rijndael::Encryption encryption;
};

Aes256BlockCipher::Aes256BlockCipher(const QByteArray& Key) : m_impl(std::make_unique<Impl>())
{
    // Rijndael also takes 16 and 24 byte keys, so a shorter key would otherwise quietly select
    // another AES variant.
    if (Key.size() != KeySize)
        throw Exception(QStringLiteral("An AES-256 key must be %1 bytes long.").arg(KeySize));
    m_impl->encryption.SetKey(reinterpret_cast<const CryptoPP::byte*>(Key.constData()),
                              static_cast<size_t>(Key.size()));
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
Aes256BlockCipher::~Aes256BlockCipher() = default;

void Aes256BlockCipher::EncryptBlock(const uint8_t* In, uint8_t* Out) const
{
    m_impl->encryption.ProcessBlock(In, Out);
}

QByteArray Aes256BlockCipher::EncryptBlock(const QByteArray& Block) const
{
    if (Block.size() != BlockSize)
        throw Exception(QStringLiteral("An AES block must be %1 bytes long.").arg(BlockSize));
    QByteArray out(BlockSize, '\0');
    EncryptBlock(reinterpret_cast<const uint8_t*>(Block.constData()), reinterpret_cast<uint8_t*>(out.data()));
    return out;
}
