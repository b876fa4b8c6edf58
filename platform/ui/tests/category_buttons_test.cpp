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

    // The handler records category and button of each click, so the comparison below checks the
    // order as well as the number of reports.
    QList<std::pair<int, int>> clicks;
    QObject::connect(&list, &CategoryButtons::buttonClicked, [&](int c, int b) { clicks.append({c, b}); });
    list.Button(create, 0)->click();
    list.Button(open, 0)->click();

    EXPECT_EQ(clicks, (QList<std::pair<int, int>>{{create, 0}, {open, 0}}));
    // The last click wins: "New..." was selected first and must lose its bold font when "A.MDB"
    // takes the selection.
    EXPECT_EQ(list.SelectedCategory(), open);
    EXPECT_TRUE(list.Button(open, 0)->font().bold());
    EXPECT_FALSE(list.Button(create, 0)->font().bold());
    EXPECT_EQ(list.ButtonHint(open, 0), QStringLiteral("/data/A.MDB"));
    EXPECT_EQ(list.ButtonData(open, 0).toString(), QStringLiteral("a"));
    EXPECT_EQ(list.CategoryCaption(create), QStringLiteral("New Database"));
}

// The handler removes the very button whose click is still being delivered. The list must
// therefore keep that button alive until its signal has returned, while already showing the new
// one.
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
    // No event loop runs in this test, so deletions put off with deleteLater() are carried out
    // here, before the list is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(list.ButtonCount(open), 1);
    EXPECT_EQ(list.ButtonCaption(open, 0), QStringLiteral("B.MDB"));
    // The selection belonged to the removed button; the new one at the same position 0 must not
    // inherit it.
    EXPECT_EQ(list.SelectedButton(), -1);
}

TEST(CategoryButtonsTest, LongCaptionsAreShortenedInTheMiddleAndTheListDoesNotWiden)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    // The first two captions share this long folder and differ only in the file name, so cutting
    // off their end would make them look alike.
    const QString folder = QStringLiteral("/home/pat/Documents/Ranking databases of the northern district");
    const QStringList captions = {
        folder + QStringLiteral("/Season 2023 farms.MDB"),
        folder + QStringLiteral("/Season 2024 farms.MDB"),
        // A file name that does not fit alone.
        QStringLiteral("/data/Season 2023.24 dairy, cash-grain, beef, hog and specialty crop farms of the "
                       "northern and the southern district.MDB"),
        QStringLiteral("A caption without a folder that is much too long for the list to show it whole"),
    };
    for (const QString& caption : captions)
        list.AddButton(open, caption, caption);
    list.AddButton(open, QStringLiteral("More..."), QString());
    list.resize(300, 300);
    // The buttons get their real widths only once the list is shown and its layout events have
    // run; the measurements below need both.
    list.show();
    QCoreApplication::processEvents();

    EXPECT_LE(list.widget()->width(), list.viewport()->width());
    for (int b = 0; b < captions.size(); ++b) {
        SCOPED_TRACE(captions[b].toStdString());
        QPushButton* button = list.Button(open, b);
        EXPECT_TRUE(button->text().contains(QStringLiteral("…"))) << button->text().toStdString();
        // Both ends must survive the shortening: "/hom" loses nothing of its first three
        // characters, and the file captions still end in ".MDB".
        EXPECT_TRUE(button->text().startsWith(captions[b].left(3))) << button->text().toStdString();
        EXPECT_TRUE(button->text().endsWith(captions[b].right(4))) << button->text().toStdString();
        // Measured with the button's own font, since the same text can be wider in another one.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        // Only the text on the button is shortened; the stored caption and the tooltip keep the
        // whole string.
        EXPECT_EQ(list.ButtonCaption(open, b), captions[b]);
        EXPECT_EQ(button->toolTip(), captions[b]);
    }
    // Files of one folder keep the names that tell them apart.
    EXPECT_TRUE(list.Button(open, 0)->text().endsWith(QStringLiteral("/Season 2023 farms.MDB")));
    EXPECT_TRUE(list.Button(open, 1)->text().endsWith(QStringLiteral("/Season 2024 farms.MDB")));
    // The four long captions take positions 0 to 3, so captions.size() is the position of
    // "More...", which is short enough to stay as it is.
    EXPECT_EQ(list.Button(open, captions.size())->text(), QStringLiteral("More..."));

    // Wide enough again, the caption is whole.
    list.resize(2000, 300);
    // The new width reaches the buttons through layout events. The text must then be rebuilt from
    // the stored caption, as the shortened one has lost its middle.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.Button(open, 0)->text(), captions[0]);
}

TEST(CategoryButtonsTest, EnterAndReturnClickTheFocusedButton)
{
    CategoryButtons list;
    const int open = list.AddCategory(QStringLiteral("Open a database"), Qt::blue, Qt::cyan, Qt::white);
    list.AddButton(open, QStringLiteral("A.MDB"), QString());
    list.AddButton(open, QStringLiteral("More..."), QString());
    list.show();
    int clicks = 0;
    // Adds the position plus one, so the sum tells which button was clicked: button 1 adds 2 for
    // each key, giving 4 for both keys and 2 if one is ignored.
    QObject::connect(&list, &CategoryButtons::buttonClicked, [&](int, int b) { clicks += b + 1; });
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, the
        // latter with the keypad modifier.
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(list.Button(open, 1), &press);
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(list.SelectedButton(), 1);
}
