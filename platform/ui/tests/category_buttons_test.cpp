// Category button list: buttons per category, the bold selection, and a
// click whose handler rebuilds the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>

#include "platform/ui/category_buttons.h"

TEST(CategoryButtonsTest, ClickSelectsTheButtonBoldAndReportsIt)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    const int create = list.AddCategory(QStringLiteral("New Database"), Qt::blue, Qt::cyan, Qt::white);
    list.AddButton(open, QStringLiteral("A.MDB"), QStringLiteral("/data/A.MDB"), QStringLiteral("a"));
    list.AddButton(open, QStringLiteral("More..."), QString());
    list.AddButton(create, QStringLiteral("New..."), QString());

    QList<std::pair<int, int>> clicks;
    QObject::connect(&list, &CategoryButtons::buttonClicked, [&](int c, int b) { clicks.append({c, b}); });
    list.Button(create, 0)->click();
    list.Button(open, 0)->click();

    EXPECT_EQ(clicks, (QList<std::pair<int, int>>{{create, 0}, {open, 0}}));
    EXPECT_EQ(list.SelectedCategory(), open);
    EXPECT_TRUE(list.Button(open, 0)->font().bold());
    EXPECT_FALSE(list.Button(create, 0)->font().bold());
    EXPECT_EQ(list.ButtonHint(open, 0), QStringLiteral("/data/A.MDB"));
    EXPECT_EQ(list.ButtonData(open, 0).toString(), QStringLiteral("a"));
    EXPECT_EQ(list.CategoryCaption(create), QStringLiteral("New Database"));
}

TEST(CategoryButtonsTest, AClickHandlerMayRebuildTheList)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    list.AddButton(open, QStringLiteral("A.MDB"), QString());
    QObject::connect(&list, &CategoryButtons::buttonClicked, [&](int c, int) {
        list.ClearButtons(c);
        list.AddButton(c, QStringLiteral("B.MDB"), QString());
    });
    list.Button(open, 0)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(list.ButtonCount(open), 1);
    EXPECT_EQ(list.ButtonCaption(open, 0), QStringLiteral("B.MDB"));
    EXPECT_EQ(list.SelectedButton(), -1);
}
