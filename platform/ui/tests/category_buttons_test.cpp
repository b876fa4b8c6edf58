// Category button list: buttons per category, the bold selection, and a
// click whose handler rebuilds the list.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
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

TEST(CategoryButtonsTest, LongCaptionsAreShortenedInTheMiddleAndTheListDoesNotWiden)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    const QString longPath = QStringLiteral("/home/pat/Documents/Ranking databases of the northern district/") +
        QStringLiteral("Season 2023.24 dairy and cash-grain farms.MDB");
    list.AddButton(open, longPath, longPath);
    list.AddButton(open, QStringLiteral("More..."), QString());
    list.resize(300, 200);
    list.show();
    QCoreApplication::processEvents();

    QPushButton* shortened = list.Button(open, 0);
    EXPECT_LE(list.widget()->width(), list.viewport()->width());
    EXPECT_TRUE(shortened->text().contains(QStringLiteral("…"))) << shortened->text().toStdString();
    EXPECT_TRUE(shortened->text().startsWith(QStringLiteral("/home/"))) << shortened->text().toStdString();
    EXPECT_TRUE(shortened->text().endsWith(QStringLiteral("farms.MDB"))) << shortened->text().toStdString();
    EXPECT_LE(shortened->fontMetrics().horizontalAdvance(shortened->text()), shortened->width());
    EXPECT_EQ(list.ButtonCaption(open, 0), longPath);
    EXPECT_EQ(shortened->toolTip(), longPath);
    EXPECT_EQ(list.Button(open, 1)->text(), QStringLiteral("More..."));

    // Wide enough again, the caption is whole.
    list.resize(1400, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(shortened->text(), longPath);
}

TEST(CategoryButtonsTest, EnterAndReturnClickTheFocusedButton)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    list.AddButton(open, QStringLiteral("A.MDB"), QString());
    list.AddButton(open, QStringLiteral("More..."), QString());
    list.show();
    int clicks = 0;
    QObject::connect(&list, &CategoryButtons::buttonClicked, [&](int, int b) { clicks += b + 1; });
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(list.Button(open, 1), &press);
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(list.SelectedButton(), 1);
}
