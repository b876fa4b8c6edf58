// Ed25519 signatures: the RFC 8032 test vectors sign and verify as published,
// and a changed message, a changed signature, another key or bytes of the
// wrong length never verify.
#include <gtest/gtest.h>

#include "platform/crypto/ed25519_signature.h"

namespace {

// One published example, all of it in hex; the message may be empty.
struct Vector
{
    const char* secret;
    const char* publicKey;
    const char* message;
    const char* signature;
};

// RFC 8032, section 7.1, tests 1 and 2.
const Vector kVectors[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe2465"
     "5141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb0"
     "0d291612bb0c00"},
};

// Turns the hex text into the raw bytes the functions take. An empty text gives an empty array,
// which is how the first vector signs a message of no bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST(Ed25519Signature, PublishedVectorsSignAndVerify)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.message);
        EXPECT_EQ(Ed25519PublicKey(hex(v.secret)).toHex(), QByteArray(v.publicKey));
        // Ed25519 signatures are deterministic, so the result can be compared byte for byte with
        // the published one.
        EXPECT_EQ(Ed25519Sign(hex(v.secret), hex(v.message)).toHex(), QByteArray(v.signature));
        EXPECT_TRUE(Ed25519Verify(hex(v.publicKey), hex(v.message), hex(v.signature)));
    }
}

TEST(Ed25519Signature, AnythingChangedDoesNotVerify)
{
    const Ed25519KeyPair keys = GenerateEd25519KeyPair();
    const Ed25519KeyPair other = GenerateEd25519KeyPair();
    // The checks below mean something only if the pair belongs together and the second key really
    // differs, so these stop the test at once.
    ASSERT_EQ(keys.publicKey, Ed25519PublicKey(keys.privateKey));
    ASSERT_NE(keys.publicKey, other.publicKey);
    const QByteArray message = "[LocalInstall]\nSize=14\nSHA256=00ff\n";
    const QByteArray signature = Ed25519Sign(keys.privateKey, message);
    // The unchanged triple must verify first; otherwise every refusal below would pass for the
    // wrong reason.
    ASSERT_TRUE(Ed25519Verify(keys.publicKey, message, signature));

    QByteArray changedMessage = message;
    // Replaces the first "n" of "LocalInstall" and keeps the length, so only the content differs.
    changedMessage[7] = 'X';
    QByteArray changedSignature = signature;
    // Flipping one bit always gives a different byte, whatever the random key produced.
    changedSignature[10] = char(changedSignature[10] ^ 1);
    EXPECT_FALSE(Ed25519Verify(keys.publicKey, changedMessage, signature));
    // Bytes added at the end count too, even a single line break.
    EXPECT_FALSE(Ed25519Verify(keys.publicKey, message + '\n', signature));
    EXPECT_FALSE(Ed25519Verify(keys.publicKey, message, changedSignature));
    EXPECT_FALSE(Ed25519Verify(other.publicKey, message, signature));
    EXPECT_FALSE(Ed25519Verify(keys.publicKey.left(31), message, signature));
    EXPECT_FALSE(Ed25519Verify(keys.publicKey, message, signature.left(63)));
    // This key has the right length, so the refusal has to come from the verifier and not from the
    // length check.
    EXPECT_FALSE(Ed25519Verify(QByteArray(32, '\xff'), message, signature));
    EXPECT_TRUE(Ed25519Sign(keys.privateKey.left(31), message).isEmpty());
}
