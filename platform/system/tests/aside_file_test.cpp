// Outputs written aside: the target shows the old file or the whole new one,
// a link under the target's name is replaced and never written through, and
// what a killed job left is removed by the next job on the same target while
// a running job's file stays.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/system/aside_file.h"
#include "testing/test_files.h"

namespace {

class AsideFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
        target = folder + QStringLiteral("/Farm.LDX");
    }

    QStringList entries() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    QString folder;
    QString target;
};

} // namespace

TEST_F(AsideFileTest, TheTargetChangesOnlyWhenTheWholeFileIsPutInPlace)
{
    ASSERT_TRUE(WriteTestFile(target, "old"));
    {
        AsideFile aside(target);
        ASSERT_TRUE(aside.Open());
        EXPECT_TRUE(QFileInfo(aside.FileName()).fileName().startsWith(QStringLiteral("TEMPFarm.LDX.")));
        ASSERT_TRUE(write(aside.FileName(), "half"));
        EXPECT_EQ(ReadTestFile(target), "old");
    } // not committed: gone
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Farm.LDX")});

    AsideFile aside(target);
    ASSERT_TRUE(aside.Open());
    // A companion file of the job is the one put in place; the aside file
    // goes with it.
    ASSERT_TRUE(write(aside.Companion(QStringLiteral("zip")), "new"));
    ASSERT_TRUE(write(aside.Companion(QStringLiteral("zip.tmp")), "scratch"));
    QString error;
    ASSERT_TRUE(aside.Commit(&error, aside.Companion(QStringLiteral("zip")))) << error.toStdString();
    EXPECT_EQ(ReadTestFile(target), "new");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("Farm.LDX")});
}

TEST_F(AsideFileTest, ALinkUnderTheTargetsNameIsReplacedNotWrittenThrough)
{
    const QString outside = dir.filePath(QStringLiteral("outside.txt"));
    ASSERT_TRUE(WriteTestFile(outside, "keep me"));
    ASSERT_EQ(symlink(QFile::encodeName(outside).constData(), QFile::encodeName(target).constData()), 0);
    EXPECT_TRUE(PathTaken(target));

    AsideFile aside(target);
    ASSERT_TRUE(aside.Open());
    ASSERT_TRUE(write(aside.FileName(), "entry"));
    ASSERT_TRUE(aside.Commit());
    EXPECT_EQ(ReadTestFile(outside), "keep me");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(ReadTestFile(target), "entry");

    // A dangling link is there too, though nothing is behind it.
    const QString dangling = folder + QStringLiteral("/Gone.LDX");
    ASSERT_EQ(symlink("/nonexistent/Gone.LDX", QFile::encodeName(dangling).constData()), 0);
    EXPECT_FALSE(QFileInfo::exists(dangling));
    EXPECT_TRUE(PathTaken(dangling));
    EXPECT_FALSE(PathTaken(folder + QStringLiteral("/None.LDX")));
}

TEST_F(AsideFileTest, StaleFilesOfTheTargetGoAndARunningJobsStay)
{
    // What killed jobs left: an aside file with a companion (libzip's own
    // temporary beside it), a companion alone, a copy of another run of the
    // same kind.
    const QStringList killed = {QStringLiteral("TEMPFarm.LDX.a1B2c3"), QStringLiteral("TEMPFarm.LDX.a1B2c3.zip.Xy12Zq"),
                                QStringLiteral("TEMPFarm.LDX.zzzzzz.zip"), QStringLiteral("TEMPFarm.LDX.Q9w8E7")};
    for (const QString& name : killed)
        ASSERT_TRUE(WriteTestFile(folder + QLatin1Char('/') + name, QByteArray(4096, 'x')));
    // Not stale files of this target: another target's, names of another
    // shape, a folder.
    const QStringList others = {QStringLiteral("TEMPOther.LDX.a1B2c3"), QStringLiteral("TEMPFarm.LDX.backup1"),
                                QStringLiteral("TEMPFarm.LDX"), QStringLiteral("Farm.LDX.a1B2c3")};
    for (const QString& name : others)
        ASSERT_TRUE(WriteTestFile(folder + QLatin1Char('/') + name, "mine"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("TEMPFarm.LDX.f0lder")));

    AsideFile running(target);
    ASSERT_TRUE(running.Open());
    ASSERT_TRUE(write(running.Companion(QStringLiteral("zip")), "running"));
    const QString runningName = QFileInfo(running.FileName()).fileName();

    QStringList removed = RemoveStaleAsideFiles(target);
    removed.sort();
    QStringList expected = killed;
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList left = others;
    left << QStringLiteral("TEMPFarm.LDX.f0lder") << runningName << runningName + QStringLiteral(".zip");
    left.sort();
    EXPECT_EQ(entries(), left);

    ASSERT_TRUE(running.Commit(nullptr, running.Companion(QStringLiteral("zip"))));
    EXPECT_EQ(ReadTestFile(target), "running");
}
