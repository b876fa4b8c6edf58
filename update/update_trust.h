// What the update program trusts before it offers a release for installing
// as root: update information signed with a key of the installation, and
// addresses that cannot be read or changed on the way.
//
// The maker signs the update information file (the release's package
// addresses, sizes and SHA-256 checksums, its version and release notes) with
// an Ed25519 key held outside the repository (tool vm_update_sign); the
// signature is served beside the file, at its address with ".sig" added to the
// path.  The public halves the installation trusts are in the keyring
// "VMUpdateKeys.pub" of the program folder, one a line:
//
//     ed25519 <public key, base64> <comment>
//
// A signature file holds one line "ed25519 <signature, base64>"; a private
// key file one line "ed25519-private <seed, base64>".
//
//     const QString problem = VerifyUpdateInformation(info, signature, ReadUpdateKeyring(keyringFile));
//     if (!problem.isEmpty()) refuse(problem);
//     if (const QString bad = CheckUpdateAddress(url); !bad.isEmpty()) refuse(bad);
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The public keys of the keyring file; none when it is missing or holds no
// usable line (then nothing verifies).
QList<QByteArray> ReadUpdateKeyring(const QString& fileName);
// A keyring line of the public key.
QByteArray UpdateKeyLine(const QByteArray& publicKey, const QString& comment);

// The signature file's text for the information; empty when the private key
// is unusable.
QByteArray SignUpdateInformation(const QByteArray& information, const QByteArray& privateKey);
// Empty when one of the keys verifies the signature over exactly these bytes;
// otherwise why the information is not trusted.
QString VerifyUpdateInformation(const QByteArray& information, const QByteArray& signatureText,
                                const QList<QByteArray>& keys);

// A private key file's text, and the key read back from one (empty when the
// text holds none).
QByteArray PrivateKeyText(const QByteArray& privateKey);
QByteArray ReadPrivateKeyText(const QByteArray& text);

// Where the signature of the information at infoUrl lies.
QString UpdateSignatureUrl(const QString& infoUrl);

// Empty when the address may be used: https, or http to this computer
// itself (127.0.0.0/8, ::1, localhost); otherwise why not.
QString CheckUpdateAddress(const QString& address);
