// File dialog helpers: filters in the desktop's "description|patterns"
// form and default extensions.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ui/file_dialogs.h"

TEST(FileDialogsTest, FiltersMatchWithoutRegardToLetterCase)
{
    const QStringList filters = QtNameFilters(QStringLiteral("Database file(s)|*.MDB|All files|*.*"));
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], QStringLiteral("Database file(s) (*.[mM][dD][bB])"));
    EXPECT_EQ(filters[1], QStringLiteral("All files (*.*)"));

    const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.[mM][dD][bB]")));
    for (const char* name : {"Farms.MDB", "farms.mdb", "Farms.Mdb"})
        EXPECT_TRUE(glob.match(QString::fromLatin1(name)).hasMatch()) << name;
    EXPECT_FALSE(glob.match(QStringLiteral("Farms.MST")).hasMatch());
}

TEST(FileDialogsTest, DefaultExtensionOnlyForNamesWithoutOne)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/Farms", "/data/Farms.MDB"},
        {"/data/Farms.mdb", "/data/Farms.mdb"},
        {"/data/Farms.old", "/data/Farms.old"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExtension(QString::fromLatin1(c.name), QStringLiteral("MDB")),
                  QString::fromLatin1(c.expected));
}
