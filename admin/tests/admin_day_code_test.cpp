// The administrator's code of the day: the derivation pinned by values
// worked out apart from the program (so the README's description stays
// true), the comparison without regard to letter case, the configurations
// that give no code at all, and the code printed for the administrator.
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "admin/admin_day_code.h"
#include "admin/vm_admin_program.h"
#include "testing/test_files.h"

namespace {

const QString kSecret = QStringLiteral("correct horse battery staple");
const QString kLetters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ");

} // namespace

TEST(AdminDayCodeTest, TheCodeIsTheKeyedHashOfTheDateWrittenInTheLetters)
{
    // Worked out with Python's hmac module: the first eight bytes of the
    // hash as a big-endian number, its base-N digits lowest first.
    const struct
    {
        const char* algorithm;
        QString letters;
        const char* day;
        const char* code;
    } cases[] = {
        {"HMAC-SHA256", kLetters, "2024-03-07", "TJXZ"},
        {"hmac-sha256", kLetters, "2024-03-08", "XGYH"},
        {"HMAC-SHA256", kLetters, "2025-12-31", "LPBU"},
        {"HMAC-SHA512", kLetters, "2024-03-07", "YCSP"},
        {"HMAC-SHA3-256", QStringLiteral("AB"), "2024-03-08", "ABBA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.algorithm) + " " + c.day);
        const AdminDayCode code = AdminDayCode::FromSettings(QLatin1String(c.algorithm), kSecret, c.letters);
        ASSERT_TRUE(code.Configured()) << code.Problem().toStdString();
        EXPECT_EQ(code.CodeFor(QDate::fromString(QLatin1String(c.day), Qt::ISODate)), QLatin1String(c.code));
    }
    // Another secret, other codes.
    const AdminDayCode other = AdminDayCode::FromSettings(QStringLiteral("HMAC-SHA256"), kSecret + 'x', kLetters);
    EXPECT_NE(other.CodeFor(QDate(2024, 3, 7)), QStringLiteral("TJXZ"));
}

TEST(AdminDayCodeTest, TheTypedCodeMatchesInAnyLetterCaseOnItsDayOnly)
{
    const AdminDayCode code = AdminDayCode::FromSettings(QStringLiteral("HMAC-SHA256"), kSecret, kLetters);
    const QDate day(2024, 3, 7);
    const struct
    {
        const char* typed;
        bool matches;
    } cases[] = {
        {"TJXZ", true},   {"tjxz", true}, {"TjXz", true},  {"TJX", false},
        {"TJXZA", false}, {"", false},    {"XGYH", false}, // the next day's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(code.Matches(QLatin1String(c.typed), day), c.matches);
    }
    EXPECT_FALSE(code.Matches(QStringLiteral("TJXZ"), day.addDays(1)));
}

TEST(AdminDayCodeTest, WithoutAUsableConfigurationNothingMatches)
{
    const struct
    {
        const char* name;
        QString algorithm;
        QString secret;
        QString letters;
        const char* problem;
    } cases[] = {
        {"no algorithm", QString(), kSecret, kLetters, "algorithm"},
        {"unknown algorithm", QStringLiteral("MD5"), kSecret, kLetters, "\"MD5\" is not known"},
        {"no secret", QStringLiteral("HMAC-SHA256"), QString(), kLetters, "shorter than 16"},
        {"short secret", QStringLiteral("HMAC-SHA256"), QStringLiteral("fifteen chars!!"), kLetters, "shorter than 16"},
        {"one letter", QStringLiteral("HMAC-SHA256"), kSecret, QStringLiteral("AAAA"), "two different letters"},
        {"not letters", QStringLiteral("HMAC-SHA256"), kSecret, QStringLiteral("AB1"), "two different letters"},
        {"lower case", QStringLiteral("HMAC-SHA256"), kSecret, QStringLiteral("abc"), "two different letters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AdminDayCode code = AdminDayCode::FromSettings(c.algorithm, c.secret, c.letters);
        EXPECT_FALSE(code.Configured());
        EXPECT_TRUE(code.Problem().contains(QLatin1String(c.problem))) << code.Problem().toStdString();
        EXPECT_EQ(code.CodeFor(QDate(2024, 3, 7)), QString());
        EXPECT_FALSE(code.Matches(QString(), QDate(2024, 3, 7)));
    }
}

TEST(AdminDayCodeTest, TheProgramFolderConfigurationGivesTheCodeAndItIsPrinted)
{
    QTemporaryDir folder;
    const QString program = folder.path() + '/';
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);

    // Not configured yet: the reason, and a failing exit status.
    EXPECT_FALSE(AdminDayCode::FromFile(program + AdminDayCode::ConfigurationFileName()).Configured());
    EXPECT_EQ(PrintDayCode(program, QDate(2024, 3, 7), outStream, errStream), 1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(err.contains(QLatin1String("VMAdmin.ini"))) << err.toStdString();

    ASSERT_TRUE(WriteTestFile(program + AdminDayCode::ConfigurationFileName(),
                              "; who may unlock VMAdmin\n"
                              "[AdminCode]\n"
                              "Algorithm = HMAC-SHA256\n"
                              "Secret = correct horse battery staple\n"
                              "Letters = ABCDEFGHJKLMNPQRSTUVWXYZ\n"));
    err.clear();
    EXPECT_EQ(PrintDayCode(program, QDate(2024, 3, 7), outStream, errStream), 0);
    EXPECT_EQ(out, QStringLiteral("TJXZ\n"));
    EXPECT_TRUE(err.isEmpty());
}
