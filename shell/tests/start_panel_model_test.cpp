// Start panel buttons: recent databases by bare name in the database
// folder and by full path elsewhere, missing ones left out, "More..." last.
#include <gtest/gtest.h>

#include "shell/start_panel_model.h"

TEST(StartPanelModelTest, CaptionsFollowTheDatabaseFolder)
{
    const QStringList recent = {QStringLiteral("/home/ann/Quorvane/Farms2023.MDB"),
                                QStringLiteral("/srv/shared/North.MDB"), QStringLiteral("/home/ann/Quorvane/Gone.MDB"),
                                QStringLiteral("/HOME/ANN/quorvane/Upper.MDB"),
                                QStringLiteral("/home/ann/Quorvane/sub/Deeper.MDB")};
    const auto exists = [](const QString& path) { return !path.contains(QLatin1String("Gone")); };
    const QList<StartPanelButton> buttons = StartPanelButtons(recent, QStringLiteral("/home/ann/Quorvane/"), exists);

    const QStringList expectedCaptions = {
        QStringLiteral("Farms2023.MDB"), QStringLiteral("/srv/shared/North.MDB"), QStringLiteral("Upper.MDB"),
        QStringLiteral("/home/ann/Quorvane/sub/Deeper.MDB"), QStringLiteral("More...")};
    QStringList captions;
    for (const StartPanelButton& button : buttons)
        captions << button.caption;
    EXPECT_EQ(captions, expectedCaptions);
    EXPECT_EQ(buttons[0].hint, recent[0]);
    EXPECT_EQ(buttons[0].fileName, recent[0]);
    EXPECT_TRUE(buttons.last().runsOpenCommand);
    EXPECT_TRUE(buttons.last().fileName.isEmpty());

    // Nothing recent, or no database folder: "More..." alone, full paths.
    EXPECT_EQ(StartPanelButtons({}, QStringLiteral("/x/"), exists).size(), 1);
    EXPECT_EQ(StartPanelButtons({recent[0]}, QString(), exists).first().caption, recent[0]);
}
