/*
 * Checks the option records, lists and label table that reports are set up from. The option
 * records start with fixed defaults and without lists; lists come into being only through the
 * Create calls and go again through the Empty calls. The variable list owns its records while the
 * grid list borrows pointers to them, so the two have to be replaced and dropped together. The
 * remaining tests cover freeing a very long chain, page lookup by index and labels of fixed width.
 */
#include "core/ld_const.h"
#include "core/ld_preview_list.h"
#include "core/orsel_types.h"
#include "core/vm_decl.h"

#include "platform/text/delphi_exception.h"

#include <gtest/gtest.h>

// Stored as numbers in settings and option rows.
static_assert(rdPDFScreen == 9 && rdBMPCanvas == 12);
static_assert(gcpHard == 6 && gcpHidden == 13);

TEST(TRankRepOpts, StartsWithTheReportDefaults)
{
    const TRankRepOpts opts(QStringLiteral("LAST - Grid"));
    EXPECT_EQ(opts.sReportDesc, "LAST - Grid");
    EXPECT_EQ(opts.iSortMethod, 1);
    EXPECT_TRUE(opts.bDropZeroCols);
    EXPECT_EQ(opts.iReportType, 0);
    EXPECT_FALSE(opts.bShowIDs);
    EXPECT_FALSE(opts.tlGridVarList);
    EXPECT_FALSE(opts.tlThermoVarList);
    EXPECT_FALSE(opts.slVariableList);

    const TSummRepOpts summary(QStringLiteral("S"));
    EXPECT_TRUE(summary.bGroupTenures);
    EXPECT_FALSE(summary.bShowAverageCol);
    const TErrorCheckOpts checks(QStringLiteral("E"));
    EXPECT_FALSE(checks.FarmGeneral);
    EXPECT_FALSE(checks.LvstNegativeExp);
}

TEST(TRankRepOpts, VariableListOwnsItsRecordsAndTheGridListOnlyPoints)
{
    TRankRepOpts opts(QStringLiteral("R"));
    opts.EmptyVariableList(); // never created: nothing happens
    EXPECT_FALSE(opts.slVariableList);

    opts.CreateVariableList();
    ASSERT_TRUE(opts.slVariableList);
    ASSERT_TRUE(opts.tlGridVarList);
    auto rec = std::make_unique<TReportVarRec>();
    rec->HistoricCode = 9000001;
    // The list takes the record over and hands back a plain pointer, which is valid only while the
    // list keeps the record. The grid list below stores that pointer.
    TReportVarRec* added = opts.slVariableList->AddObject(QStringLiteral("Net income"), std::move(rec));
    opts.tlGridVarList->append(added);
    EXPECT_EQ(opts.slVariableList->Strings(0), "Net income");
    EXPECT_EQ(opts.slVariableList->Objects(0)->HistoricCode, 9000001);

    // a second list replaces the first, records and grid references alike
    opts.CreateVariableList();
    EXPECT_EQ(opts.slVariableList->Count(), 0);
    // Had the grid list kept its entry, it would point to a record freed with the first list.
    EXPECT_TRUE(opts.tlGridVarList->isEmpty());

    opts.EmptyVariableList();
    EXPECT_FALSE(opts.slVariableList);
    EXPECT_FALSE(opts.tlGridVarList);

    opts.CreateThermoVarList();
    // Unlike the grid list, this list owns its records, so creating it anew frees them.
    opts.tlThermoVarList->push_back(std::make_unique<TThermoVarRec>());
    opts.CreateThermoVarList();
    EXPECT_TRUE(opts.tlThermoVarList->empty());
    opts.EmptyThermoVarList();
    EXPECT_FALSE(opts.tlThermoVarList);
}

TEST(tDataSourceRec, ALongGroupListIsFreedWithoutDeepRecursion)
{
    auto head = std::make_unique<tDataSourceRec>();
    pDataSourceRec tail = head.get();
    // Each record owns the next one. Freed in the plain way, every destructor would call the next,
    // and half a million nested calls can exhaust the stack.
    for (int i = 0; i < 500000; ++i) {
        tail->pNextGroup = std::make_unique<tDataSourceRec>();
        tail = tail->pNextGroup.get();
    }
    // The test passes by getting past this line.
    head.reset();
    SUCCEED();
}

TEST(TLdPreviewList, ReachesEveryPageAndRefusesOthers)
{
    TLdPreviewList list;
    for (int page = 1; page <= 300; ++page)
        list.AddToList(QStringLiteral("Section %1").arg(page), page * 10, 700 + page, page, page % 3);
    ASSERT_EQ(list.Count(), 300);

    const PScreenCtrls entry = list.GetPreviewInfo(257);
    EXPECT_EQ(entry->sSectionDesc, "Section 258");
    EXPECT_EQ(entry->iPageTopLineCount, 2580);
    EXPECT_EQ(entry->iHelpNumber, 958);
    EXPECT_EQ(entry->iPageNumber, 258);
    EXPECT_EQ(entry->CategoryNumber, 0);

    try {
        // The last valid index is 299, so 300 is the first one refused, and the message names it.
        list.GetPreviewInfo(300);
        ADD_FAILURE() << "no error past the end";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (300)");
    }
    EXPECT_THROW(list.GetPreviewInfo(-1), Exception);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.GetPreviewInfo(0), Exception);
}

TEST(CropPracticeLabels, KeepTheirTrailingBlanks)
{
    // The labels are padded to 12 characters, so trimming one would break the width they share.
    for (int code = 1; code <= 15; ++code)
        EXPECT_EQ(QString::fromLatin1(LdCropPracticeLabels[size_t(code)]).size(), 12) << code;
    EXPECT_EQ(CropPracticeLabelForType(1), "Establish   ");
    EXPECT_EQ(CropPracticeLabelForType(11), "Nm, DC, Est ");
    EXPECT_EQ(CropPracticeLabelForType(15), "Nm Ir DC Est");
    // Code 0 has a label of its own, while 16 lies past the last label and gives empty text
    // instead of an error.
    EXPECT_EQ(CropPracticeLabelForType(0), "Normal      ");
    EXPECT_EQ(CropPracticeLabelForType(16), "");
}
