// Guide lists: start positions by guide type, the return item, finding,
// hiding, showing and deleting page definitions.
#include <gtest/gtest.h>

#include "dataentry/guide_list.h"
#include "dataentry/tests/test_pages.h"
#include "platform/text/delphi_exception.h"

namespace {

// Appends definitions behind those already there: GetMaxForms is the end of the visible list,
// AllCount the end of the full list with hidden pages. Even pages get class A and odd ones class
// B, so page 3 is class B with number 103 and tag "tag3".
void addPages(TGuideList& guide, int count)
{
    for (int i = 0; i < count; ++i)
        guide.SetOneForm(guide.GetMaxForms(), guide.AllCount(), QStringLiteral("Page %1").arg(i), 0,
                         i % 2 ? FormClass<TfrmTestPageB>() : FormClass<TfrmTestPageA>(), 100 + i,
                         QStringLiteral("tag%1").arg(i));
}

} // namespace

TEST(GuideListTest, StartPositionByGuideType)
{
    struct Case
    {
        int type;
        bool returnItem;
        int input;
        int output;
    };
    // Types 1 and 2 start after the return item when there is one; the
    // output guide (the PDF preview) has its own table.
    const Case cases[] = {
        {0, false, -1, 0},  {1, true, 1, 0},     {1, false, 0, 0},    {2, true, 1, 0},    {3, false, 2, 0},
        {4, false, 2, 2},   {5, false, 2, 2},    {6, false, 0, 0},    {7, false, 0, -1},  {8, false, -1, -1},
        {9, false, -1, -1}, {10, false, 0, 0},   {12, false, 0, 0},   {13, false, 1, -1}, {14, false, 0, -1},
        {15, false, 0, -1}, {16, false, 0, 0},   {21, false, 0, 0},   {22, false, 0, -1}, {27, false, 0, -1},
        {28, false, 0, 0},  {29, false, -1, -1}, {-1, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A null name stands for no return item; type 1 then starts the input guide at 0 instead
        // of 1.
        const QString name = c.returnItem ? QStringLiteral("Return to Reports") : QString();
        EXPECT_EQ(TInputGuideList(c.type, name).GetStartForm(), c.input);
        EXPECT_EQ(TOutputGuideList(c.type, name).GetStartForm(), c.output);
    }
}

TEST(GuideListTest, ReturnItemComesFirstOnlyForTypesOneAndTwo)
{
    TInputGuideList withName(1, QStringLiteral("Return"));
    ASSERT_EQ(withName.GetMaxForms(), 1);
    EXPECT_EQ(withName.GetFormTitle(0), QStringLiteral("Return"));
    // The return item takes visible position 0 but has no page class, so code walking the list
    // must expect null here.
    EXPECT_EQ(withName.GetFormClass(0), nullptr);
    EXPECT_TRUE(withName.ReturnJump());

    EXPECT_EQ(TInputGuideList(1, QString()).GetMaxForms(), 0);
    EXPECT_EQ(TInputGuideList(3, QStringLiteral("Return")).GetMaxForms(), 0);
}

TEST(GuideListTest, FindByClassMatchesTheTagOnlyWhenOneIsGiven)
{
    TInputGuideList guide(10, QString());
    addPages(guide, 4);
    // Pages 1 and 3 are of class B. An empty tag accepts the first of them, "tag3" picks the
    // second, and case counts, so "TAG3" finds nothing.
    EXPECT_EQ(guide.FindFormIndexByClass(false, FormClass<TfrmTestPageB>(), QString()), 1);
    EXPECT_EQ(guide.FindFormIndexByClass(false, FormClass<TfrmTestPageB>(), QStringLiteral("tag3")), 3);
    EXPECT_EQ(guide.FindFormIndexByClass(false, FormClass<TfrmTestPageB>(), QStringLiteral("TAG3")), -1);
    // "tag1" exists, but on a class B page; class and tag must both match.
    EXPECT_EQ(guide.FindFormIndexByClass(true, FormClass<TfrmTestPageA>(), QStringLiteral("tag1")), -1);
}

TEST(GuideListTest, HidingAndShowingReportPositionsBeforeAndAfter)
{
    TInputGuideList guide(10, QString());
    addPages(guide, 4);
    // 99 is no valid position here, so the check below proves that the call wrote to index.
    int index = 99;
    guide.SetVisibleState(FormClass<TfrmTestPageB>(), QStringLiteral("tag1"), index, false);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(guide.GetMaxForms(), 3);
    EXPECT_EQ(guide.GetFormTitle(1), QStringLiteral("Page 2"));

    // Hiding again changes nothing.
    guide.SetVisibleState(FormClass<TfrmTestPageB>(), QStringLiteral("tag1"), index, false);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(guide.GetMaxForms(), 3);

    // The definition stayed in the full list while hidden, so it returns to position 1, between
    // Page 0 and Page 2, and not to the end.
    guide.SetVisibleState(FormClass<TfrmTestPageB>(), QStringLiteral("tag1"), index, true);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(guide.GetFormTitle(1), QStringLiteral("Page 1"));
    EXPECT_EQ(guide.AllCount(), 4);
}

TEST(GuideListTest, DeleteOutsideTheVisibleListIsIgnored)
{
    TInputGuideList guide(10, QString());
    addPages(guide, 3);
    guide.DeleteForm(3);
    EXPECT_EQ(guide.GetMaxForms(), 3);
    // Unlike hiding, deleting also shortens the full list.
    guide.DeleteForm(0);
    EXPECT_EQ(guide.GetMaxForms(), 2);
    EXPECT_EQ(guide.AllCount(), 2);
    EXPECT_EQ(guide.GetFormTitle(0), QStringLiteral("Page 1"));
}

TEST(GuideListTest, CursorAccessorsAndPositionsOutOfRange)
{
    TInputGuideList guide(10, QString());
    addPages(guide, 2);
    guide.MoveToTopOfList();
    guide.NextForm();
    // -1 addresses the page under the cursor: 0 after MoveToTopOfList, 1 after one NextForm. The
    // second NextForm puts the cursor past the end.
    EXPECT_EQ(guide.GetFormTitle(-1), QStringLiteral("Page 1"));
    guide.NextForm();
    EXPECT_TRUE(guide.EndOfList());
    // A setter at the end works on the last definition.
    guide.SetHelpIndex(-1, 77);
    EXPECT_EQ(guide.GetHelpIndex(1), 77);
    // Reading beyond the list yields an empty title, whereas writing a definition there throws.
    EXPECT_EQ(guide.GetFormTitle(5), QString());
    EXPECT_THROW(guide.SetOneForm(5, 0, QStringLiteral("x"), 0, nullptr, 0, QString()), Exception);
}

TEST(GuideListTest, OutputGuideKeepsOneFileEntryPerPage)
{
    TOutputGuideList guide(0, QString());
    // Both calls name position 0, yet both entries remain: b.pdf is read back at 0, and a.pdf,
    // whose last argument was 2, has moved to 1. Position 2 holds nothing and reads as an empty
    // name.
    guide.SetFileInfo(0, QStringLiteral("a.pdf"), 1, 2);
    guide.SetFileInfo(0, QStringLiteral("b.pdf"), 3, 4);
    EXPECT_EQ(guide.GetFileInfo(0).sFileName, QStringLiteral("b.pdf"));
    EXPECT_EQ(guide.GetFileInfo(1).iLockedCols, 2);
    EXPECT_EQ(guide.GetFileInfo(2).sFileName, QString());
}
