// The settings text as VMAdmin edits it: where the chosen provider goes (and
// that the settings then read it), and a save that replaces the file whole
// or not at all.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "admin/settings_text.h"
#include "platform/system/ini_file.h"
#include "platform/text/delphi_exception.h"
#include "testing/test_files.h"

TEST(SettingsTextTest, TheProviderGoesUnderMainOrReplacesItsValueInPlace)
{
    // Each case gives the text before and after. Section and key are matched in any letter case
    // and with spaces around them, but the entry is written in one fixed form: " dbprovider =
    // Old.Provider " becomes "DBProvider=QSQLITE". Where Main has several entries, only the last
    // is changed, because that is the one a reader gets.
    const struct
    {
        const char* name;
        QStringList lines;
        QStringList expected;
    } cases[] = {
        {"inserted right under [Main], before its other keys",
         {"[Main]", "ProgramLocation=/opt/vq/", "[User]", "Name=Pat"},
         {"[Main]", "DBProvider=QSQLITE", "ProgramLocation=/opt/vq/", "[User]", "Name=Pat"}},
        {"replaced in place, whatever the key's letter case",
         {"[main]", "ProgramLocation=/opt/vq/", " dbprovider = Old.Provider ", "VersionType=4"},
         {"[main]", "ProgramLocation=/opt/vq/", "DBProvider=QSQLITE", "VersionType=4"}},
        {"without [Main], both at the top",
         {"; local settings", "[User]", "Name=Pat"},
         {"[Main]", "DBProvider=QSQLITE", "; local settings", "[User]", "Name=Pat"}},
        {"an empty text", {}, {"[Main]", "DBProvider=QSQLITE"}},
        {"another section's key and a comment are not Main's",
         {"[Other]", "DBProvider=Elsewhere", "[Main]", ";DBProvider=Commented", "X=1"},
         {"[Other]", "DBProvider=Elsewhere", "[Main]", "DBProvider=QSQLITE", ";DBProvider=Commented", "X=1"}},
        {"a Main section given twice is one section, and its last entry counts, as for reading",
         {"[Main]", "DBProvider=First", "X=1", "[Main]", "DBProvider=Second"},
         {"[Main]", "DBProvider=First", "X=1", "[Main]", "DBProvider=QSQLITE"}},
        {"an entry in the first of two Main sections",
         {"[Main]", "DBProvider=First", "[User]", "Name=Pat", "[Main]", "VersionType=4"},
         {"[Main]", "DBProvider=QSQLITE", "[User]", "Name=Pat", "[Main]", "VersionType=4"}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the call changes the list in place and the table is constant.
        QStringList lines = c.lines;
        SetDBProviderLine(lines, QStringLiteral("QSQLITE"));
        EXPECT_EQ(lines, c.expected);

        // The settings read what was written.
        const QString path = dir.filePath(QStringLiteral("VELMORQVN.INI"));
        // Every case saves over the file of the one before. The empty text's two lines, for
        // example, replace five, so a save that left old lines behind would fail the comparison
        // below.
        SaveSettingsText(path, lines);
        // Read through the settings' own reader: an entry put where that reader does not look
        // would fail here, even if the lines were as expected.
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("Main"), QStringLiteral("DBProvider"), QString()),
                  QStringLiteral("QSQLITE"));
        // Loading must give back the same lines, with nothing added or lost at the end.
        EXPECT_EQ(LoadSettingsText(path), lines);
    }
}

TEST(SettingsTextTest, ASaveThatCannotBeWrittenLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VELMORQVN.INI"));
    ASSERT_TRUE(WriteTestFile(path, "[Main]\r\nDBProvider=Microsoft.Jet.OLEDB.4.0\r\n"));

    SaveSettingsText(path, {"[Main]", "DBProvider=QSQLITE", "edited=by hand"});
    // The lines are handed over without line ends; the file had \r\n before and has it after each
    // line now, the added one included.
    EXPECT_EQ(ReadTestFile(path), QByteArray("[Main]\r\nDBProvider=QSQLITE\r\nedited=by hand\r\n"));

    // A folder where the file's folder should be: nothing to write into.
    const QString blocked = dir.filePath(QStringLiteral("plain/VELMORQVN.INI"));
    // A plain file takes the place of the folder. This stops the save for any user, whereas
    // withdrawn write permission would not stop an administrator.
    ASSERT_TRUE(WriteTestFile(dir.filePath(QStringLiteral("plain")), "x"));
    EXPECT_THROW(SaveSettingsText(blocked, {"[Main]"}), Exception);
    // The file in the way must keep its one byte.
    EXPECT_EQ(ReadTestFile(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));

    // A file that exists but could not be read is never rewritten.
    const QString unreadable = dir.filePath(QStringLiteral("folder.ini"));
    // Creating the inner folder makes "folder.ini" itself a folder: it exists, but cannot be read
    // as a file.
    ASSERT_TRUE(QDir().mkpath(unreadable + QStringLiteral("/inside")));
    // Loading gives an empty list and no error, so the save has to refuse by itself; otherwise the
    // few lines shown would replace content nobody had seen.
    EXPECT_EQ(LoadSettingsText(unreadable), QStringList());
    EXPECT_THROW(SaveSettingsText(unreadable, {"[Main]"}), Exception);
    EXPECT_TRUE(QDir(unreadable + QStringLiteral("/inside")).exists());
}
