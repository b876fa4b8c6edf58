// vm_update_sign: the maker's tool for the signing key of software updates.
// The private key never enters the repository or the program folder; it is
// kept by whoever publishes releases.
//
//     vm_update_sign keygen <private key file> <keyring file>
//         draws a new key pair: the private key into a new file only its
//         owner may read, the public key's line appended to the keyring
//         (packaging/VMUpdateKeys.pub ships it in the program folder)
//     vm_update_sign sign <private key file> <update information file>
//         writes the signature beside the file ("<file>.sig"), to be
//         published at the information's address with ".sig" added
//     vm_update_sign verify <keyring file> <update information file>
//         checks the file and its ".sig" as VMSoftwareUpdt does
//
// The exit code is 0 when the order was carried out (or the check passed).
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "platform/crypto/ed25519_signature.h"
#include "update/update_trust.h"

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "vm_update_sign: %s\n", qPrintable(message));
    return 1;
}

bool readFile(const QString& name, QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

int keygen(const QString& privateFile, const QString& keyringFile)
{
    if (QFile::exists(privateFile))
        return fail(QStringLiteral("%1 exists already; a key is never overwritten.").arg(privateFile));
    const Ed25519KeyPair keys = GenerateEd25519KeyPair();
    QSaveFile secret(privateFile);
    if (!secret.open(QIODevice::WriteOnly) ||
        !secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        secret.write(PrivateKeyText(keys.privateKey)) < 0 || !secret.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(privateFile, secret.errorString()));
    QFile keyring(keyringFile);
    if (!keyring.open(QIODevice::WriteOnly | QIODevice::Append) ||
        keyring.write(UpdateKeyLine(keys.publicKey, QStringLiteral("release key"))) < 0 || !keyring.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(keyringFile, keyring.errorString()));
    std::printf("%s", UpdateKeyLine(keys.publicKey, QString()).constData());
    return 0;
}

int sign(const QString& privateFile, const QString& infoFile)
{
    QByteArray keyText;
    QByteArray info;
    if (!readFile(privateFile, keyText))
        return fail(QStringLiteral("cannot read %1").arg(privateFile));
    if (!readFile(infoFile, info))
        return fail(QStringLiteral("cannot read %1").arg(infoFile));
    const QByteArray signature = SignUpdateInformation(info, ReadPrivateKeyText(keyText));
    if (signature.isEmpty())
        return fail(QStringLiteral("%1 holds no private key").arg(privateFile));
    QSaveFile out(infoFile + QStringLiteral(".sig"));
    if (!out.open(QIODevice::WriteOnly) || out.write(signature) < 0 || !out.commit())
        return fail(QStringLiteral("cannot write %1.sig: %2").arg(infoFile, out.errorString()));
    return 0;
}

int verify(const QString& keyringFile, const QString& infoFile)
{
    QByteArray info;
    QByteArray signature;
    if (!readFile(infoFile, info))
        return fail(QStringLiteral("cannot read %1").arg(infoFile));
    readFile(infoFile + QStringLiteral(".sig"), signature);
    const QString problem = VerifyUpdateInformation(info, signature, ReadUpdateKeyring(keyringFile));
    if (!problem.isEmpty())
        return fail(problem);
    std::printf("%s: signature verified\n", qPrintable(infoFile));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("keygen"))
        return keygen(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("sign"))
        return sign(args[1], args[2]);
    if (args.size() == 3 && args[0] == QLatin1String("verify"))
        return verify(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: vm_update_sign keygen <private key file> <keyring file>\n"
                 "       vm_update_sign sign <private key file> <update information file>\n"
                 "       vm_update_sign verify <keyring file> <update information file>\n");
    return 2;
}
