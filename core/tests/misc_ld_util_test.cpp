/*
 * Pins down the results of small free functions that split historic codes, name tables and file
 * states, propose a year, list missing farm details, read a command-line value and turn local time
 * into UTC. Larger sets of cases stand in tables, and each row calls the function afresh. The
 * tests share no state. Where a function writes to a caller's variable, that variable first gets a
 * marker text, so that clearing, replacing and leaving alone can be told apart.
 */
#include "core/misc_ld_util.h"

#include "core/general_utilities.h"

#include <gtest/gtest.h>

// Both parts keep the sign of the code and add up to it again: -15 gives -10 and -5. Rounding down
// would give -20 and 5 instead.
TEST(HistoricCodes, SplitOffTheLastDigitTowardZero)
{
    EXPECT_EQ(BaseHistoricCode(12345), 12340);
    EXPECT_EQ(BaseHistoricCode(-15), -10);
    EXPECT_EQ(HistoricCodeLastDigit(12345), 5);
    EXPECT_EQ(HistoricCodeLastDigit(-15), -5);
}

TEST(LdTables, NamesTheTableOfASection)
{
    // Sections 41 and 45 share one table while 46 has another. A number without a table, such as 3
    // inside the range or 73 past it, gives an empty text.
    const std::pair<int, const char*> cases[] = {
        {1, "Fm_Genin"},  {12, "Fm_Nf_IE"},    {25, "C_N_I_Info"}, {41, "Lv_FdExp"}, {45, "Lv_FdExp"},
        {46, "Lv_Oth_I"}, {60, "HdbMainData"}, {72, "MC_OvhEx"},   {0, ""},          {3, ""},
        {73, ""},
    };
    for (const auto& [section, table] : cases)
        EXPECT_EQ(LdTableNameBySection(section), QString::fromLatin1(table)) << section;
}

TEST(LdFileStatus, GivesTheStatusText)
{
    EXPECT_EQ(LdFileStatusText(0, false), "Files to add");
    EXPECT_EQ(LdFileStatusText(11, false), "Beg. Balance Sheet newer than Sorvik data");
    // For code 11 the flag alone changes the wording. Codes without a text, 28 and -1 below, give
    // an empty one.
    EXPECT_EQ(LdFileStatusText(11, true), "Already loaded, Beg. Balance Sheet newer than Sorvik");
    EXPECT_EQ(LdFileStatusText(12, true), "Already loaded, End. Balance Sheet newer than Sorvik");
    EXPECT_EQ(LdFileStatusText(13, true), "Different Sorvik already loaded");
    EXPECT_EQ(LdFileStatusText(27, false), "Duplicate Farm/File Guid");
    EXPECT_EQ(LdFileStatusText(28, false), "");
    EXPECT_EQ(LdFileStatusText(-1, true), "");
}

TEST(ProposedAnalysisYear, TheCalendarsYearWhenTheDataHoldsItElseTheLatestHeld)
{
    // The years come in no fixed order, so the fallback is the highest value and not the last:
    // 2008, 2013, 2011 gives 2013. A held 2026 wins over the later 2027.
    const struct
    {
        const char* why;
        QList<int> years;
        int proposed;
    } cases[] = {
        {"the data holds the calendar's year", {2019, 2026, 2027}, 2026},
        {"the data ends before it", {2008, 2013, 2011}, 2013},
        {"the data lies after it", {2030, 2029}, 2030},
        {"no data", {}, 2026},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedAnalysisYear(2026, c.years), c.proposed) << c.why;
}

TEST(CheckFarmSummaryInfo, RatesAndListsMissingItems)
{
    struct Case
    {
        int year, state;
        double farmId;
        const char* analyst;
        int expectedStatus;
        QStringList expectedList;
    };
    // A missing analyst alone gives 22, but together with a missing state the result is 8. With
    // nothing missing the status is 0 and the list keeps its old content; otherwise the missing
    // names replace it.
    const Case cases[] = {
        {2020, 19, 7, "Pat", 0, {"untouched"}},
        {2020, 19, 7, "", 22, {"Analyst Name"}},
        {2020, 0, 7, "", 8, {"State", "Analyst Name"}},
        // the year is missing: the list says so
        {0, 19, 7, "Pat", 8, {"Year"}},
        {2020, 19, 0, "Pat", 8, {"Farm ID"}},
    };
    for (const auto& c : cases) {
        QStringList list{"untouched"};
        EXPECT_EQ(CheckFarmSummaryInfo(c.year, c.state, 3, c.farmId, 1, 2, 1960, 1980, QString::fromLatin1(c.analyst),
                                       4, true, &list),
                  c.expectedStatus);
        EXPECT_EQ(list, c.expectedList) << c.year << " " << c.state << " " << c.analyst;
    }

    QStringList list{"untouched"};
    EXPECT_EQ(CheckFarmSummaryInfo(2020, 19, 0, 7, 0, 0, 0, 0, "", 0, true, &list), 8);
    EXPECT_EQ(list,
              QStringList({"County", "Type of business", "Number of operators", "Operator 1 - Year born",
                           "Operator 1 - Year started farming", "Analyst Name", "Summary Group"}));

    // The flag before the list decides whether names are written: with false, the missing state
    // still gives 8 but the list stays as it was. A null list is accepted and gives the same
    // status.
    list = QStringList{"untouched"};
    EXPECT_EQ(CheckFarmSummaryInfo(2020, 0, 3, 7, 1, 2, 1960, 1980, "Pat", 4, false, &list), 8);
    EXPECT_EQ(list, QStringList{"untouched"});
    EXPECT_EQ(CheckFarmSummaryInfo(2020, 0, 3, 7, 1, 2, 1960, 1980, "Pat", 4, true, nullptr), 8);
}

TEST(GetCommandLineValue, FindsTheFirstParameterWithTheKey)
{
    struct Case
    {
        QStringList params;
        const char* key;
        bool found;
        const char* value;
    };
    // A key counts at the start of a parameter, not further in, which is why the qvnfsurl: inside
    // the {G} parameter is not found.
    const Case cases[] = {
        {{}, "qvnfsurl:", false, ""},
        // a plain parameter, no web link
        {{"qvnfsurl:https://files.example:53760"}, "qvnfsurl:", true, "https://files.example:53760"},
        {{"-x", "QVNPLUS:{ABC}"}, "qvnplus:", true, "{ABC}"},
        // through the web link the parameters arrive URL-encoded
        {{"qvnplus%3A%7BABC%7D"}, "qvnplus:", true, "{ABC}"},
        // without the web link a parameter is taken as it stands
        {{"qvnfsurl:http%3A%2F%2Fhost"}, "qvnfsurl:", true, "http%3A%2F%2Fhost"},
        // an encoded blank and quote inside one parameter cannot smuggle in a
        // second value, and a later parameter does not override an earlier one
        {{"qvnfsurl:https://good", "qvnplus:{G}%20%22qvnfsurl:https://evil"}, "qvnfsurl:", true, "https://good"},
        {{"qvnplus:{G}%20%22qvnfsurl:https://evil"}, "qvnfsurl:", false, ""},
        {{"qvnfsurl:a", "qvnfsurl:b"}, "qvnfsurl:", true, "a"},
        {{"other"}, "qvnfsurl:", false, ""},
    };
    for (const auto& c : cases) {
        QString value = QStringLiteral("stale");
        EXPECT_EQ(GetCommandLineValue(c.params, "qvnplus:", QString::fromLatin1(c.key), value), c.found)
            << c.params.join(' ').toStdString();
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.params.join(' ').toStdString();
    }
}

TEST(NowUTC, ConvertsTheClocksLocalTime)
{
    // The explicit offset of 3600 seconds makes the result independent of the machine's time zone.
    // 00:30 on 1 January 2020, one hour ahead of UTC, is 23:30 on the day before, so the date and
    // the year change too.
    const ClockSource clock{[] { return QDateTime(QDate(2020, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3600); },
                            [] { return QUuid(); }};
    const QDateTime utc = NowUTC(clock);
    EXPECT_EQ(utc.timeSpec(), Qt::UTC);
    EXPECT_EQ(utc.date(), QDate(2019, 12, 31));
    EXPECT_EQ(utc.time(), QTime(23, 30));
}
