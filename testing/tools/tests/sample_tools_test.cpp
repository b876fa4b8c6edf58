// The sample tools as a user starts them: vm_rankgen's analysed years end
// with the last whole year unless --last-year says otherwise (projections
// are of the year after).
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testing/tools/tests/farm_test_support.h"

using namespace farmtest;

TEST(SampleTools, RankingDatabaseYearsEndLastYearUnlessTold)
{
    const struct
    {
        QStringList arguments;
        int lastYear;
    } cases[] = {
        {{}, QDate::currentDate().year() - 1},
        {{QStringLiteral("--last-year"), QStringLiteral("2015")}, 2015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastYear);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("Generated.MDB"));
        QProcess tool;
        tool.start(QStringLiteral(VM_TOOLS_DIR "/vm_rankgen"),
                   QStringList{QStringLiteral("--farm-years"), QStringLiteral("20"), QStringLiteral("--out"), target} +
                       c.arguments);
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        TSqlConnection db;
        db.Open(target, TSqlConnection::omReadOnly);
        EXPECT_EQ(scalar(db, QStringLiteral("select max(Year) from HdbMainData where AnalysisType in (0, 1)")).toInt(),
                  c.lastYear);
    }
}
