// The recent-database list: newest first without repeats, limited in
// length, and kept in the per-user store between runs.
#include <gtest/gtest.h>

#include "platform/system/user_registry_key.h"
#include "shell/recent_file_list.h"
#include "testing/temporary_home.h"

namespace {
const QString key = QStringLiteral("Software\\ORSEL\\VELMORQVN\\2013");
}

TEST(RecentFileListTest, NewestFirstAndStoredForTheNextRunAfterEveryChange)
{
    // Declared first so that it is destroyed last and outlasts the lists and the registry key
    // below.
    TemporaryHome home;
    {
        RecentFileList recent(key);
        EXPECT_TRUE(recent.Items().isEmpty());
        recent.Add(QStringLiteral("/data/A.MDB"));
        recent.Add(QStringLiteral("/data/with blank, comma.MDB"));
        // Adding a listed path again moves it to the front, so three adds leave two entries with
        // A.MDB leading.
        recent.Add(QStringLiteral("/data/A.MDB"));
    }
    RecentFileList again(key);
    EXPECT_EQ(again.Items(),
              QStringList({QStringLiteral("/data/A.MDB"), QStringLiteral("/data/with blank, comma.MDB")}));
    EXPECT_TRUE(UserRegistryKey(key).valueExists(RecentFileList::ValueName(), RecentFileList::SectionName()));

    again.Remove(QStringLiteral("/data/with blank, comma.MDB"));
    again.Remove(QStringLiteral("/data/Unlisted.MDB"));
    // A new list is read while the old one is still alive, so Remove itself must have stored the
    // change.
    EXPECT_EQ(RecentFileList(key).Items(), QStringList({QStringLiteral("/data/A.MDB")}));

    // The last index is MaxItems + 2, so that file leads and the oldest entries, A.MDB included,
    // have dropped out.
    for (int i = 0; i < RecentFileList::MaxItems + 3; ++i)
        again.Add(QStringLiteral("/data/F%1.MDB").arg(i));
    EXPECT_EQ(again.Items().size(), RecentFileList::MaxItems);
    EXPECT_EQ(again.Items().first(), QStringLiteral("/data/F%1.MDB").arg(RecentFileList::MaxItems + 2));
}
