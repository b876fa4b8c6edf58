// Where the restored main window and the start panel go.
#include <gtest/gtest.h>

#include "shell/main_window_placement.h"

TEST(MainWindowPlacementTest, TheRestoredWindowLiesOnTheScreenWithItsFrame)
{
    const QSize design(800, 635);
    const QSize least(800, 594);
    const QMargins frame(4, 30, 4, 4);
    const QRect screen(0, 0, 1280, 800);
    struct Case
    {
        const char* name;
        QRect current;
        QRect available;
        QRect expected;
    };
    // Centring is done on the window with its frame, and the result is the client area inside it.
    // For "never placed" the outer size is 808 x 669, so the left edge is (1280 - 808) / 2 + 4 =
    // 240 and the top is (800 - 669) / 2 + 30 = 95, with the half pixel dropped.
    const Case cases[] = {
        {"a place on the screen is kept", QRect(100, 80, 900, 600), screen, QRect(100, 80, 900, 600)},
        // The free area as client area: the title bar would be above the screen.
        {"the whole free area", screen, screen, QRect(240, 95, 800, 635)},
        {"never placed", QRect(0, 0, 800, 635), screen, QRect(240, 95, 800, 635)},
        {"partly off the screen", QRect(900, 300, 800, 635), screen, QRect(240, 95, 800, 635)},
        {"a screen lower than the design", QRect(), QRect(0, 0, 1024, 660), QRect(112, 30, 800, 626)},
        // Never below the least size: the frame stands out where it must.
        {"a screen narrower than the least size", QRect(), QRect(0, 0, 800, 800), QRect(0, 95, 800, 635)},
        {"a screen lower than the least size", QRect(), QRect(0, 0, 1024, 600), QRect(112, 16, 800, 594)},
        {"a second screen beside the first", QRect(), QRect(1280, 0, 1920, 1040), QRect(1840, 215, 800, 635)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = RestoredWindowGeometry(c.current, design, least, c.available, frame);
        EXPECT_EQ(placed, c.expected);
        // Only a free area of at least 808 x 628, the least size with its frame, can hold the
        // whole window. The 800 wide and the 600 high screens are smaller than that, so they are
        // checked by the expected rectangle alone.
        if (c.available.size().expandedTo(least.grownBy(frame)) == c.available.size()) {
            EXPECT_TRUE(c.available.contains(placed.marginsAdded(frame)));
        }
    }
}

TEST(MainWindowPlacementTest, TheStartPanelGrowsWithItsContentsUpToTheWindowsEdges)
{
    const QSize design(443, 321);
    struct Case
    {
        const char* name;
        QSize client;
        QSize wanted;
        QRect expected;
    };
    // The size grows from the design to what the contents want, and stops at the client area less
    // 8 pixels on each side: 1000 - 16 = 984 across. It does not go below the design, so in a
    // window 400 wide the panel starts at (400 - 443) / 2, which is -21, while the top is held at
    // 8.
    const Case cases[] = {
        // Centred across; (600 - 321) / 2 - 600 / 20 from the top.
        {"small contents keep the design size", QSize(1000, 600), QSize(300, 200), QRect(278, 109, 443, 321)},
        {"taller contents", QSize(1000, 600), QSize(300, 450), QRect(278, 45, 443, 450)},
        {"wider contents", QSize(1000, 600), QSize(700, 200), QRect(150, 109, 700, 321)},
        {"contents larger than the window", QSize(1000, 600), QSize(1500, 900), QRect(8, 8, 984, 584)},
        {"a window smaller than the panel", QSize(400, 300), QSize(200, 200), QRect(-21, 8, 443, 321)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPanelGeometry(c.client, design, c.wanted), c.expected);
    }
}
