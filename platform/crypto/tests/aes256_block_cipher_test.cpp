// The single AES-256 block transform, checked against the example vector of
// the AES standard so a wrong key size or variant cannot slip through.
#include <gtest/gtest.h>

#include "platform/crypto/aes256_block_cipher.h"
#include "platform/text/delphi_exception.h"

namespace {

TEST(Aes256BlockCipher, StandardExampleVector)
{
    const QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    Aes256BlockCipher cipher(key);
    EXPECT_EQ(cipher.EncryptBlock(plain).toHex().toStdString(), "8ea2b7ca516745bfeafc49904b496089");

    // In place gives the same block.
    QByteArray buffer = plain;
    auto* p = reinterpret_cast<uint8_t*>(buffer.data());
    cipher.EncryptBlock(p, p);
    EXPECT_EQ(buffer.toHex().toStdString(), "8ea2b7ca516745bfeafc49904b496089");
}

TEST(Aes256BlockCipher, RefusesWrongSizes)
{
    EXPECT_THROW(Aes256BlockCipher(QByteArray(16, 'k')), Exception);
    EXPECT_THROW(Aes256BlockCipher{QByteArray{}}, Exception);
    Aes256BlockCipher cipher(QByteArray(32, 'k'));
    EXPECT_THROW(cipher.EncryptBlock(QByteArray(15, 'p')), Exception);
}

} // namespace
