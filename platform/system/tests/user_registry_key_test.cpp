/*
 * Checks that UserRegistryKey keeps registry-style keys as ini files in the configuration folder,
 * inside a home folder made for the test. Reads must leave the disk alone, and writes must be
 * visible at once to another object on the same key.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/system/user_registry_key.h"
#include "testing/temporary_home.h"

namespace {
// Each test works in its own empty home folder.
class UserRegistryKeyTest : public ::testing::Test
{
protected:
    // Declared before key, so the temporary home is in place when key is built and outlasts it.
    TemporaryHome home;
    UserRegistryKey key{QStringLiteral("Software\\ORSEL\\VMTEST\\RegistryKeyTest")};
};
} // namespace

TEST_F(UserRegistryKeyTest, KeyNamesMapToFilesInTheConfigurationFolder)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The leading Software part is dropped, the middle parts become folders and the last one names
    // the file: 2013 gives 2013.ini.
    EXPECT_EQ(UserRegistryKey::fileNameForKey("Software\\ORSEL\\VELMORQVN\\2013"),
              config + "/ORSEL/VELMORQVN/2013.ini");
    EXPECT_EQ(UserRegistryKey::fileNameForKey("software\\A\\\\B"), config + "/A/B.ini");
    // A key name cannot lead out of the configuration folder.
    EXPECT_EQ(UserRegistryKey::fileNameForKey("Software\\..\\..\\etc\\x"), config + "/_/_/etc/x.ini");
    EXPECT_TRUE(config.startsWith(home.path())) << "tests must not touch the real configuration";
}

TEST_F(UserRegistryKeyTest, ReadingNeverCreatesTheKey)
{
    EXPECT_FALSE(key.exists());
    EXPECT_EQ(key.readString("LeftMargin", "0.3"), "0.3");
    EXPECT_EQ(key.readInteger("ShowInputGuide", 7), 7);
    EXPECT_FALSE(key.valueExists("LeftMargin"));
    // Deleting a value that is not there must not create the file either.
    key.deleteValue("LeftMargin");
    EXPECT_FALSE(key.exists());
    EXPECT_FALSE(QFileInfo::exists(key.fileName()));
}

TEST_F(UserRegistryKeyTest, WritesCreateTheKeyAndKeepValuesAndSubkeysApart)
{
    key.writeString("PrintFont", "Arial");
    key.writeInteger("ShowInputGuide", 0);
    key.writeString("mruFileList.Items", "a.mdb", "TfrmMainApp");
    key.writeString("PrintFont", "Liberation Serif", "TfrmMainApp");
    EXPECT_TRUE(key.exists());

    // A second object on the same key sees the writes: nothing is cached.
    const UserRegistryKey again(key.keyName());
    EXPECT_EQ(again.readString("printfont", {}), "Arial");
    EXPECT_EQ(again.readInteger("ShowInputGuide", 1), 0);
    EXPECT_EQ(again.readString("PrintFont", {}, "TfrmMainApp"), "Liberation Serif");
    // This value was written under TfrmMainApp only, and a read of the key itself does not search
    // its subkeys.
    EXPECT_EQ(again.readString("mruFileList.Items", "none"), "none");
    EXPECT_EQ(again.readInteger("PrintFont", -1), -1); // text where a number is wanted

    key.deleteValue("PrintFont");
    EXPECT_FALSE(again.valueExists("PrintFont"));
    EXPECT_TRUE(again.valueExists("PrintFont", "TfrmMainApp"));
}
