/*
 * Turns three configured settings and a date into a four-letter code and compares typed text with
 * it. FromFile reads the settings and passes them to FromSettings, which either stores all three
 * or records the first problem found. Configured rests on that problem text alone, so CodeFor and
 * Matches need no further checks of the settings.
 */
#include "admin/admin_day_code.h"

#include <QMessageAuthenticationCode>
#include <QSet>
#include <optional>

#include "admin/admin_texts.h"
#include "platform/system/ini_file.h"
#include "platform/text/delphi_text.h"

namespace {

const QString section = QStringLiteral("AdminCode");

std::optional<QCryptographicHash::Algorithm> algorithmNamed(const QString& name)
{
    const struct
    {
        const char* name;
        QCryptographicHash::Algorithm algorithm;
    } known[] = {
        {"HMAC-SHA256", QCryptographicHash::Sha256},
        {"HMAC-SHA512", QCryptographicHash::Sha512},
        {"HMAC-SHA3-256", QCryptographicHash::Sha3_256},
        {"HMAC-SHA3-512", QCryptographicHash::Sha3_512},
    };
    for (const auto& entry : known) {
        // Letter case and outer blanks do not count: " hmac-sha256 " finds the first entry. An
        // empty name, as from a missing key, matches none.
        if (name.trimmed().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.algorithm;
    }
    return std::nullopt;
}

bool usableLetters(const QString& letters)
{
    QSet<QChar> distinct;
    for (const QChar c : letters) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        distinct.insert(c);
    }
    // Repeats are allowed but do not count here: "AAB" passes, "AAA" and an empty text fail.
    // CodeFor divides by the length, which is thus at least 2.
    return distinct.size() >= 2;
}

} // namespace

AdminDayCode AdminDayCode::FromFile(const QString& fileName)
{
    const IniFile ini(fileName);
    if (!ini.wasRead()) {
        AdminDayCode code;
        code.m_problem = kDayCodeUnreadable;
        return code;
    }
    return FromSettings(ini.readString(section, QStringLiteral("Algorithm"), QString()),
                        ini.readString(section, QStringLiteral("Secret"), QString()),
                        ini.readString(section, QStringLiteral("Letters"), QString()));
}

AdminDayCode AdminDayCode::FromSettings(const QString& algorithm, const QString& secret, const QString& letters)
{
    AdminDayCode code;
    // The settings are tested in a fixed order and only the first fault is reported.
    const auto named = algorithmNamed(algorithm);
    if (!named)
        code.m_problem = Format(kDayCodeUnknownAlgorithm, {algorithm});
    else if (secret.size() < kMinimumSecretLength)
        code.m_problem = Format(kDayCodeShortSecret, {kMinimumSecretLength});
    else if (!usableLetters(letters))
        code.m_problem = kDayCodeBadLetters;
    if (!code.m_problem.isEmpty())
        return code;
    code.m_algorithm = *named;
    code.m_secret = secret.toUtf8();
    code.m_letters = letters;
    return code;
}

QString AdminDayCode::CodeFor(const QDate& day) const
{
    if (!Configured() || !day.isValid())
        return QString();
    const QByteArray mac = QMessageAuthenticationCode::hash(day.toString(Qt::ISODate).toUtf8(), m_secret, m_algorithm);
    // The first eight bytes are read with the highest first, so 01 02 would give 258. The cast to
    // quint8 matters where char is signed: a byte of 0x80 or more would otherwise set all the
    // higher bits.
    quint64 number = 0;
    for (int i = 0; i < 8; ++i)
        number = (number << 8) | quint8(mac.at(i));
    const quint64 base = quint64(m_letters.size());
    QString code;
    // With the letters "ABC" and the number 50 the remainders are 2, 1, 2, 1, which gives "CBCB".
    for (int i = 0; i < 4; ++i) {
        code += m_letters.at(qsizetype(number % base));
        number /= base;
    }
    return code;
}

bool AdminDayCode::Matches(const QString& typed, const QDate& day) const
{
    const QString code = CodeFor(day);
    // CodeFor answers an empty text when there is no code; without the first test an empty box
    // would match it.
    return !code.isEmpty() && typed.toUpper() == code;
}
