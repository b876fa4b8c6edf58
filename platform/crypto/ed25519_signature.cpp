/*
 * Wraps the Crypto++ Ed25519 signer and verifier behind functions on raw byte arrays. Each call
 * builds its own signer or verifier from the key bytes, so nothing is kept between calls. Lengths
 * are checked first, because the Crypto++ constructors take a bare pointer and read 32 bytes from
 * it whatever the array holds. Wrong lengths give an empty result or false, not an exception.
 */
#include "platform/crypto/ed25519_signature.h"

#include <crypto++/osrng.h>
#include <crypto++/xed25519.h>

namespace {

// Borrows the array's memory, so the array must outlive the use of the pointer.
const CryptoPP::byte* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const CryptoPP::byte*>(data.constData());
}

QByteArray publicKeyOf(const CryptoPP::ed25519Signer& signer)
{
    // The signer hands out its key by a general interface; the cast reaches the concrete type that
    // exposes the raw bytes.
    const auto& key = static_cast<const CryptoPP::ed25519PrivateKey&>(signer.GetPrivateKey());
    return QByteArray(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()), kEd25519KeyLength);
}

} // namespace

Ed25519KeyPair GenerateEd25519KeyPair()
{
    CryptoPP::AutoSeededRandomPool random;
    const CryptoPP::ed25519Signer signer(random);
    const auto& key = static_cast<const CryptoPP::ed25519PrivateKey&>(signer.GetPrivateKey());
    return {QByteArray(reinterpret_cast<const char*>(key.GetPrivateKeyBytePtr()), kEd25519KeyLength),
            publicKeyOf(signer)};
}

QByteArray Ed25519PublicKey(const QByteArray& privateKey)
{
    if (privateKey.size() != kEd25519KeyLength)
        return {};
    // The signer works out the public half from the private key while it is constructed.
    return publicKeyOf(CryptoPP::ed25519Signer(bytesOf(privateKey)));
}

QByteArray Ed25519Sign(const QByteArray& privateKey, const QByteArray& message)
{
    if (privateKey.size() != kEd25519KeyLength)
        return {};
    const CryptoPP::ed25519Signer signer(bytesOf(privateKey));
    // Ed25519 draws no randomness while signing; the generator is the
    // interface's and stays unused.
    QByteArray signature(kEd25519SignatureLength, '\0');
    const size_t length = signer.SignMessage(CryptoPP::NullRNG(), bytesOf(message), size_t(message.size()),
                                             reinterpret_cast<CryptoPP::byte*>(signature.data()));
    // Cuts the buffer to the length the signer reports.
    signature.truncate(int(length));
    return signature;
}

bool Ed25519Verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    if (publicKey.size() != kEd25519KeyLength || signature.size() != kEd25519SignatureLength)
        return false;
    try {
        const CryptoPP::ed25519Verifier verifier(bytesOf(publicKey));
        return verifier.VerifyMessage(bytesOf(message), size_t(message.size()), bytesOf(signature),
                                      size_t(signature.size()));
    } catch (const CryptoPP::Exception&) {
        // A key that is no point of the curve verifies nothing.
        return false;
    }
}
