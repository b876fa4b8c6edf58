/*
 * Hashes the whole array in one call with a fresh hash object, so calls share no state.
 */
#include "platform/crypto/ripemd256.h"

#include <crypto++/ripemd.h>

QByteArray Ripemd256Digest(const QByteArray& Data)
{
    CryptoPP::RIPEMD256 hash;
    QByteArray digest(CryptoPP::RIPEMD256::DIGESTSIZE, '\0');
    hash.CalculateDigest(reinterpret_cast<CryptoPP::byte*>(digest.data()),
                         reinterpret_cast<const CryptoPP::byte*>(Data.constData()), static_cast<size_t>(Data.size()));
    return digest;
}
