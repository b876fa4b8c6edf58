// Ed25519 signatures (RFC 8032) over Crypto++, for checking that what the
// program is about to trust comes from the holder of a key whose public half
// ships with it.  Keys and signatures are raw bytes: a private key is its
// 32-byte seed, a public key 32 bytes, a signature 64 bytes.
//
//     const Ed25519KeyPair keys = GenerateEd25519KeyPair();
//     const QByteArray signature = Ed25519Sign(keys.privateKey, message);
//     if (!Ed25519Verify(keys.publicKey, message, signature)) refuse();
#pragma once

#include <QByteArray>

struct Ed25519KeyPair
{
    QByteArray privateKey;
    QByteArray publicKey;
};

constexpr int kEd25519KeyLength = 32;
constexpr int kEd25519SignatureLength = 64;

// A new key pair from the system's random source.
Ed25519KeyPair GenerateEd25519KeyPair();
// The public key of a private key; empty when it has the wrong length.
QByteArray Ed25519PublicKey(const QByteArray& privateKey);
// The signature of the message; empty when the private key has the wrong
// length.
QByteArray Ed25519Sign(const QByteArray& privateKey, const QByteArray& message);
// True only when the signature is the key's over exactly these bytes; keys
// and signatures of the wrong length never verify.
bool Ed25519Verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature);
