// The administrator's code of the day, which unlocks VMAdmin's editing of
// the settings, the driver choice and the database update.  It is four
// letters that change with the date; how they are derived comes from the
// installation's configuration file "VMAdmin.ini" in the program folder,
// never from the program:
//
//     [AdminCode]
//     Algorithm=HMAC-SHA256        ; or HMAC-SHA512, HMAC-SHA3-256, HMAC-SHA3-512
//     Secret=<at least 16 characters, known to the administrators only>
//     Letters=ABCDEFGHJKLMNPQRSTUVWXYZ   ; at least two different letters A-Z
//
// The day's number is the keyed hash of the date ("2024-03-07") read as a
// number, taken in the range of Letters' length to the fourth power; its four
// digits in base Letters' length, lowest first, are the four letters.
// Without a usable configuration there is no code and nothing unlocks.
//
//     const AdminDayCode code = AdminDayCode::FromFile(programFolder + "VMAdmin.ini");
//     if (code.Matches(typed, QDate::currentDate())) ...
//
// The file holds a secret: it belongs to the administrators (README says
// how to set it up); the settings editor never shows it.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QString>

class AdminDayCode
{
public:
    static QString ConfigurationFileName() { return QStringLiteral("VMAdmin.ini"); }
    static constexpr int kMinimumSecretLength = 16;

    // Reads section AdminCode of the file; a missing file, section or key
    // gives a code that is not configured.
    static AdminDayCode FromFile(const QString& fileName);
    // From the three settings themselves.
    static AdminDayCode FromSettings(const QString& algorithm, const QString& secret, const QString& letters);

    bool Configured() const { return m_problem.isEmpty(); }
    // Why there is no code; empty when configured.
    const QString& Problem() const { return m_problem; }

    // The code of that day; empty when not configured.
    QString CodeFor(const QDate& day) const;
    // The typed text, in whatever letter case, is the day's code.
    bool Matches(const QString& typed, const QDate& day) const;

private:
    AdminDayCode() = default;

    QCryptographicHash::Algorithm m_algorithm = QCryptographicHash::Sha256;
    QByteArray m_secret;
    QString m_letters;
    QString m_problem;
};
