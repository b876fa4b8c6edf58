/*
 * Runs IniFile against real files in a temporary folder: a test writes exact bytes, reads or edits
 * them through the class, saves, and compares the bytes on disk. Edits stay in the object until
 * save, so what the object answers and what the file holds are checked separately, and a second
 * IniFile on the same path shows what was really stored. The reading and the writing test share
 * one sample text that gathers duplicate keys, a repeated section, broken lines and odd numbers.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/system/ini_file.h"
#include "platform/text/delphi_exception.h"
#include "testing/test_files.h"

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    WriteTestFile(path, content);
    return path;
}

// Order matters here: "count=7" stands below "Count=  42" and [main] comes last, because the tests
// rely on which duplicate wins and where a new key lands. The writing test repeats this text with
// its edits, so a change here has to be made there too.
const QByteArray sample = "; settings of the program\n"
                          "[Main]\n"
                          "ProgramLocation = /opt/velmorqvn/ \n"
                          "this line is not a setting\n"
                          "Count=  42\n"
                          "count=7\n"
                          "\n"
                          "[Empty]\n"
                          "\n"
                          "[broken header\n"
                          "[ProgramOptions]\n"
                          "AutoSaveEnabled=1\n"
                          "Hex=$1F\n"
                          "Hex2=0x10\n"
                          "Negative= -3 \n"
                          "Trailing=12abc\n"
                          "Huge=99999999999\n"
                          "Blank=\n"
                          "[main]\n"
                          "Other=second Main section\n";

} // namespace

TEST(IniFileTest, ReadsWithTheProgramsIniRules)
{
    QTemporaryDir dir;
    const IniFile ini(writeFile(dir, "a.ini", sample));
    EXPECT_TRUE(ini.wasRead());

    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case strings[] = {
        {"main", "programlocation", "/opt/velmorqvn/"}, // names ignore case, values are trimmed
        {"MAIN", "Count", "7"},                         // the last of duplicate keys wins
        {"Main", "Other", "second Main section"},       // a repeated section is the same section
        {"Main", "this line is not a setting", "<default>"},
        {"ProgramOptions", "Blank", ""}, // present but empty is not missing
        {"Missing", "Key", "<default>"},
        {"broken header", "AutoSaveEnabled", "<default>"},
    };
    // The default is a text that no line of the sample holds, so getting it back proves that the
    // key was not found, while Blank gives an empty text.
    for (const Case& c : strings)
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), QString(c.expected)) << c.section << "/" << c.key;

    struct IntCase
    {
        const char* key;
        int expected;
    };
    // Both hexadecimal forms count: $1F is 1 * 16 + 15 = 31 and 0x10 is 16. A number followed by
    // letters is not cut down to 12, 99999999999 does not fit 32 bits, and a blank is no zero, so
    // these give the default just as an absent key does.
    const IntCase integers[] = {
        {"AutoSaveEnabled", 1}, {"Hex", 31},   {"Hex2", 16},   {"Negative", -3},
        {"Trailing", -99},      {"Huge", -99}, {"Blank", -99}, {"Absent", -99},
    };
    for (const IntCase& c : integers)
        EXPECT_EQ(ini.readInteger("ProgramOptions", c.key, -99), c.expected) << c.key;

    // A header alone makes a section, even with no keys below it; a header without its closing
    // bracket makes none.
    EXPECT_TRUE(ini.sectionExists("programoptions"));
    EXPECT_TRUE(ini.sectionExists("Empty"));
    EXPECT_FALSE(ini.sectionExists("broken header"));
    EXPECT_FALSE(ini.sectionExists("Missing"));
    // Lines that are no setting are passed over; a key given twice is one key.
    EXPECT_EQ(ini.readSection("Main"), QStringList({"ProgramLocation", "Count", "Other"}));
}

TEST(IniFileTest, WritingKeepsEveryLineItDoesNotChange)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.ini", sample);
    IniFile ini(path);
    ini.writeString("MAIN", "count", "5");  // replaces the duplicate that counts
    ini.writeInteger("Main", "NewKey", 9);  // goes at the end of the last [Main]
    // The key name is compared whole and without regard to case: Hex goes, Hex2 stays.
    ini.deleteKey("programoptions", "HEX");
    ini.writeString("User", "Name", "  Pat Doe  "); // a new section at the end
    ini.save();

    // Untouched lines keep their odd spacing, as "Count=  42" does; the written name loses its
    // outer blanks, and an empty line sets the new section apart.
    const QByteArray expected = "; settings of the program\n"
                                "[Main]\n"
                                "ProgramLocation = /opt/velmorqvn/ \n"
                                "this line is not a setting\n"
                                "Count=  42\n"
                                "count=5\n"
                                "\n"
                                "[Empty]\n"
                                "\n"
                                "[broken header\n"
                                "[ProgramOptions]\n"
                                "AutoSaveEnabled=1\n"
                                "Hex2=0x10\n"
                                "Negative= -3 \n"
                                "Trailing=12abc\n"
                                "Huge=99999999999\n"
                                "Blank=\n"
                                "[main]\n"
                                "Other=second Main section\n"
                                "NewKey=9\n"
                                "\n"
                                "[User]\n"
                                "Name=Pat Doe\n";
    EXPECT_EQ(ReadTestFile(path), expected);
    EXPECT_EQ(IniFile(path).readString("User", "Name", {}), "Pat Doe");
}

TEST(IniFileTest, ASectionGivenTwiceIsOneSection)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.ini", "[Main]\nX=1\nY=a\n\n[Other]\nZ=3\n[MAIN]\nX=2\n");
    IniFile ini(path);
    // X stands in both parts and the later 2 wins; Y stands only in the first part and is still
    // found.
    EXPECT_EQ(ini.readInteger("Main", "X", 0), 2);
    EXPECT_EQ(ini.readString("main", "Y", {}), "a");
    // Deleting a key leaves no earlier value of it behind.
    ini.deleteKey("Main", "x");
    EXPECT_FALSE(ini.valueExists("Main", "X"));
    EXPECT_EQ(ini.readSection("Main"), QStringList({"Y"}));
    ini.save();
    // Both X lines are gone, but the second header stays although nothing is left below it.
    EXPECT_EQ(ReadTestFile(path), QByteArray("[Main]\nY=a\n\n[Other]\nZ=3\n[MAIN]\n"));
}

TEST(IniFileTest, KeepsWindowsLineBreaksAndWritesTheKeyOwnValuesBeforeAnySection)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.ini", "[A]\r\nx=1\r\n");
    IniFile ini(path);
    // The empty section name stands for keys above the first header, so it exists only once such a
    // key does.
    EXPECT_FALSE(ini.sectionExists(""));
    ini.writeString("", "RootValue", "r");
    ini.writeString("A", "y", "2");
    ini.save();
    // New lines take the file's own line breaks. RootValue has to go above [A], since anywhere
    // below it would be read as a key of that section.
    EXPECT_EQ(ReadTestFile(path), QByteArray("RootValue=r\r\n[A]\r\nx=1\r\ny=2\r\n"));
    EXPECT_TRUE(IniFile(path).sectionExists(""));
    EXPECT_EQ(IniFile(path).readString("", "rootvalue", {}), "r");
}

TEST(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnlyBySave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.ini");
    IniFile ini(path);
    EXPECT_FALSE(ini.wasRead());
    EXPECT_EQ(ini.readInteger("Main", "X", 3), 3);
    EXPECT_FALSE(QFile::exists(path));
    ini.save(); // nothing changed: nothing written
    EXPECT_FALSE(QFile::exists(path));
    ini.writeInteger("Main", "X", 4);
    ini.save();
    // The first section of a new file gets no empty line before it, unlike one added below
    // existing text.
    EXPECT_EQ(ReadTestFile(path), QByteArray("[Main]\nX=4\n"));
}

TEST(IniFileTest, FailuresRaiseAndNeverReplaceAFileThatWasNotRead)
{
    QTemporaryDir dir;
    // A folder where the file should be cannot be read, and must survive.
    const QString folderPath = dir.filePath("folder.ini");
    // The inner folder makes the path one with content, so its survival shows that the failed save
    // did not clear the way for a file.
    QDir().mkpath(folderPath + "/inside");
    IniFile unreadable(folderPath);
    EXPECT_TRUE(unreadable.unreadable());
    EXPECT_EQ(unreadable.readString("Main", "X", "d"), "d");
    // The write itself is accepted in memory; the refusal comes from save.
    unreadable.writeString("Main", "X", "1");
    EXPECT_THROW(unreadable.save(), Exception);
    EXPECT_TRUE(QDir(folderPath + "/inside").exists());

    // A file below a plain file has no folder to go to.
    const QString blocker = writeFile(dir, "plain", "x");
    IniFile orphan(blocker + "/a.ini");
    orphan.writeString("Main", "X", "1");
    EXPECT_THROW(orphan.save(), Exception);
    EXPECT_THROW(orphan.save(true), Exception);
    EXPECT_EQ(ReadTestFile(blocker), QByteArray("x"));

    // A line break would split the file: refused before anything is changed.
    const QString path = writeFile(dir, "b.ini", "[Main]\nX=1\n");
    IniFile ini(path);
    // Written as it is, this value would end its line early and add a second header and the key Y.
    EXPECT_THROW(ini.writeString("Main", "X", "1\n[Main]\nY=2"), Exception);
    // A refused write must not mark the object as changed, or a later save would write the file
    // for nothing.
    EXPECT_FALSE(ini.modified());
}

TEST(IniFileTest, AWholeTextReplacesTheLinesAsTheyStand)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "a.ini", "[A]\r\nx=1\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.lines(), QStringList({"[A]", "x=1"}));

    const QStringList edited = {"; edited by hand", "[Main]", "  DBProvider = QSQLITE", "not a setting", ""};
    // The new lines are parsed at once: the reads below answer from them before anything is saved,
    // and the old section A is gone.
    ini.setLines(edited);
    EXPECT_EQ(ini.lines(), edited);
    EXPECT_EQ(ini.readString("Main", "DBProvider", {}), "QSQLITE");
    EXPECT_FALSE(ini.valueExists("A", "x"));
    ini.save();
    // The file's own line breaks, every line as typed.
    EXPECT_EQ(ReadTestFile(path),
              QByteArray("; edited by hand\r\n[Main]\r\n  DBProvider = QSQLITE\r\nnot a setting\r\n\r\n"));

    // No lines give a file of no bytes, not a single line break; the emptied text still counts as
    // a change to save.
    ini.setLines({});
    ini.save();
    EXPECT_EQ(ReadTestFile(path), QByteArray());
}
