/*
 * Reads and writes the one-line key and signature texts, checks update information against the
 * keyring and decides which addresses may be used. Public keys, private keys and signatures all go
 * through valueOf, which tells them apart by the leading word and the decoded length. The checking
 * functions answer with an empty string for success and a message to show otherwise.
 */
#include "update/update_trust.h"

#include <QFile>
#include <QHostAddress>
#include <QUrl>

#include "platform/crypto/ed25519_signature.h"
#include "platform/text/delphi_text.h"
#include "update/update_texts.h"

namespace {

const QByteArray kKeyKind = "ed25519";
const QByteArray kPrivateKeyKind = "ed25519-private";

// The base64 value of the first line "<kind> <value> ..." of the text that
// decodes to `length` bytes.
QByteArray valueOf(const QByteArray& text, const QByteArray& kind, int length)
{
    for (const QByteArray& raw : text.split('\n')) {
        // Drops a trailing carriage return and folds tabs and repeated spaces, so the split below
        // yields no empty parts.
        const QByteArray line = raw.simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        // The kind must match exactly, so an "ed25519-private" line is not taken for an "ed25519"
        // one.
        if (parts.size() < 2 || parts[0] != kind)
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(parts[1], QByteArray::AbortOnBase64DecodingErrors);
        // A value with bad base64 or the wrong length does not end the search; the next line is
        // tried.
        if (decoded && decoded.decoded.size() == length)
            return decoded.decoded;
    }
    return {};
}

} // namespace

QList<QByteArray> ReadUpdateKeyring(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> keys;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Passed line by line because valueOf returns only its first match; unusable lines are
        // skipped and the other keys still count.
        const QByteArray key = valueOf(line, kKeyKind, kEd25519KeyLength);
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

QByteArray UpdateKeyLine(const QByteArray& publicKey, const QString& comment)
{
    QByteArray line = kKeyKind + ' ' + publicKey.toBase64();
    // simplified() turns line breaks into spaces, so a comment cannot spill into a second keyring
    // line.
    if (!comment.isEmpty())
        line += ' ' + comment.simplified().toUtf8();
    return line + '\n';
}

QByteArray SignUpdateInformation(const QByteArray& information, const QByteArray& privateKey)
{
    const QByteArray signature = Ed25519Sign(privateKey, information);
    if (signature.isEmpty())
        return {};
    return kKeyKind + ' ' + signature.toBase64() + '\n';
}

QString VerifyUpdateInformation(const QByteArray& information, const QByteArray& signatureText,
                                const QList<QByteArray>& keys)
{
    if (keys.isEmpty())
        return kUpdNoUpdateKey;
    const QByteArray signature = valueOf(signatureText, kKeyKind, kEd25519SignatureLength);
    if (signature.isEmpty())
        return kUpdNoSignature;
    // One matching key is enough, so a keyring can hold an old and a new key side by side.
    for (const QByteArray& key : keys) {
        if (Ed25519Verify(key, information, signature))
            return QString();
    }
    return kUpdBadSignature;
}

QByteArray PrivateKeyText(const QByteArray& privateKey)
{
    return kPrivateKeyKind + ' ' + privateKey.toBase64() + '\n';
}

QByteArray ReadPrivateKeyText(const QByteArray& text)
{
    return valueOf(text, kPrivateKeyKind, kEd25519KeyLength);
}

QString UpdateSignatureUrl(const QString& infoUrl)
{
    QUrl url(infoUrl.trimmed());
    if (!url.isValid() || url.path().isEmpty())
        return QString();
    // Only the path is extended and a query stays behind it: "/info.ini?x=1" becomes
    // "/info.ini.sig?x=1".
    url.setPath(url.path() + QStringLiteral(".sig"));
    return url.toString();
}

QString CheckUpdateAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty()) {
        if (scheme == QLatin1String("https"))
            return QString();
        if (scheme == QLatin1String("http")) {
            const QString host = url.host();
            // QHostAddress parses literal addresses and looks up no names, so a host name other
            // than "localhost" is refused over http even if it resolves to this computer.
            if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
                return QString();
        }
    }
    return Format(kUpdRefusedAddress, {address});
}
