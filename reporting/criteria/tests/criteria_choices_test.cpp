// The single choices of the criteria pages: enterprise and previous-crop
// items read from the client's lists, what a choice stores, the data
// sources offered and the asset valuation labels.
#include <gtest/gtest.h>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "reporting/criteria/criteria_choices.h"

namespace {

// One row of a made-up enterprise list. The defaults stand for a row that is neither organic nor
// under a contract code of its own, so {"Dairy", 2420} carries contract -1 and a case spells out
// only what sets its row apart.
struct Row
{
    const char* description;
    int code;
    bool organic = false;
    int contract = -1;
};

// Builds the list in memory, one record per Row in the order given, so a zero-based item index in
// a test equals the position in the braces. The cdsGuid field exists but gets no value here.
std::unique_ptr<TClientDataSet> makeEnterprises(std::initializer_list<Row> rows)
{
    auto list = std::make_unique<TClientDataSet>(QStringLiteral("RTcdsCrops"));
    list->FieldDefs().Add(QStringLiteral("cdsGuid"), ftString, 40);
    list->FieldDefs().Add(QStringLiteral("iHistoricCode"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("bIsOrganic"), ftBoolean);
    list->FieldDefs().Add(QStringLiteral("iContractCode"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("sDescription"), ftString, 40);
    list->FieldDefs().Add(QStringLiteral("sLvInfoGuidNorm"), ftString, 40);
    list->FieldDefs().Add(QStringLiteral("sLvInfoGuidCtee"), ftString, 40);
    list->CreateDataSet();
    list->SetLogChanges(false);
    for (const Row& row : rows) {
        list->Append();
        list->FieldByName(QStringLiteral("iHistoricCode"))->SetAsInteger(row.code);
        list->FieldByName(QStringLiteral("bIsOrganic"))->SetAsBoolean(row.organic);
        list->FieldByName(QStringLiteral("iContractCode"))->SetAsInteger(row.contract);
        list->FieldByName(QStringLiteral("sDescription"))->SetAsString(QString::fromUtf8(row.description));
        // Both guids are derived from the code: 125 gives N125 and C125. Rows that share a code
        // therefore share their guids too, and cannot be told apart by them.
        list->FieldByName(QStringLiteral("sLvInfoGuidNorm"))->SetAsString(QStringLiteral("N%1").arg(row.code));
        list->FieldByName(QStringLiteral("sLvInfoGuidCtee"))->SetAsString(QStringLiteral("C%1").arg(row.code));
        list->Post();
    }
    // Appending leaves the cursor on the last row; the tests start from the first.
    list->First();
    return list;
}

} // namespace

// A row matches only when code and organic flag both agree. Code 125 occurs at index 0 (plain) and
// index 1 (organic), so the flag alone decides between them, and 999 is found at index 3 although
// its description is already used twice before it.
TEST(CriteriaChoicesTest, TheCurrentCropIsTheRowOfItsCodeAndOrganicFlag)
{
    auto crops = makeEnterprises({{"Corn", 125}, {"Corn", 125, true}, {"Soybeans", 130}, {"Corn", 999}});
    const struct
    {
        const char* why;
        int code;
        bool organic;
        // Zero-based index into the items, or -1 when no row matches.
        int selected;
    } cases[] = {
        {"the organic row of a crop", 125, true, 1},
        // Two later rows share its description; the choice stays on it.
        {"the plain row of a crop", 125, false, 0},
        {"the last of two rows of one description", 999, false, 3},
        {"an enterprise no longer in the list", 140, false, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        TRankRepOpts rank(QStringLiteral("r"));
        rank.iEntHistCode = k.code;
        rank.bIsOrganic = k.organic;
        // The cursor is put on row 4 on purpose: a reader that started from the current row would
        // miss the first three items.
        crops->Last();
        const EnterpriseChoices choices = ReadEnterpriseChoices(crops.get(), EnterpriseMatch::CodeAndOrganic, rank);
        EXPECT_EQ(choices.Texts(), (QStringList{"Corn", "Corn", "Soybeans", "Corn"}));
        EXPECT_EQ(choices.selected, k.selected);
        // RecNo counts from 1, so the reader has to leave the cursor on the first row whichever
        // item it selected, and also when it selected none.
        EXPECT_EQ(crops->RecNo(), 1);
    }
}

// The choice is stored by item index, not by text. Looking up "Corn" would find index 0 and store
// 125, while index 1 has to store 126 with the organic flag.
TEST(CriteriaChoicesTest, ChoosingAnItemStoresItsOwnRowEvenWhenDescriptionsRepeat)
{
    auto crops = makeEnterprises({{"Corn", 125}, {"Corn", 126, true}});
    TRankRepOpts rank(QStringLiteral("r"));
    const EnterpriseChoices choices = ReadEnterpriseChoices(crops.get(), EnterpriseMatch::CodeAndOrganic, rank);
    StoreCropChoice(choices.At(1), rank);
    EXPECT_EQ(rank.iEntHistCode, 126);
    EXPECT_TRUE(rank.bIsOrganic);
    // Index -1 stands for no selection and must clear what the previous choice stored, the organic
    // flag included.
    StoreCropChoice(choices.At(-1), rank);
    EXPECT_EQ(rank.iEntHistCode, 0);
    EXPECT_FALSE(rank.bIsOrganic);

    // Market channels keep the row's organic flag, value added never does.
    StoreMarketChannelChoice(choices.At(1), rank);
    EXPECT_TRUE(rank.bIsOrganic);
    // The flag is still true from the market channel choice above, so the false expected below
    // must be written by this call. Swapping the two stores would make that check prove nothing.
    StoreValueAddedChoice(choices.At(1), rank);
    EXPECT_EQ(rank.iEntHistCode, 126);
    EXPECT_FALSE(rank.bIsOrganic);
    StoreMarketChannelChoice(nullptr, rank);
    EXPECT_EQ(rank.iEntHistCode, 0);
}

// The two Beef Finish rows differ only in their contract, 0 and 1, so code 2180 alone would stop
// at index 0. Contract 1 has to select index 1.
TEST(CriteriaChoicesTest, LivestockRowsAreKnownByCodeAndContract)
{
    auto livestock =
        makeEnterprises({{"Beef Finish", 2180, false, 0}, {"Beef Finish", 2180, false, 1}, {"Dairy", 2420}});
    TRankRepOpts rank(QStringLiteral("r"));
    rank.iEntHistCode = 2180;
    rank.iLvstContractCode = 1;
    EXPECT_EQ(ReadEnterpriseChoices(livestock.get(), EnterpriseMatch::CodeAndContract, rank).selected, 1);
    // Dairy has contract -1 but another code, and the rows of code 2180 have other contracts. Half
    // a match is not enough, so nothing is selected.
    rank.iLvstContractCode = -1;
    EXPECT_EQ(ReadEnterpriseChoices(livestock.get(), EnterpriseMatch::CodeAndContract, rank).selected, -1);
    // A null list is accepted and gives no items.
    EXPECT_TRUE(ReadEnterpriseChoices(nullptr, EnterpriseMatch::CodeAndContract, rank).items.empty());
}

// "None Selected" takes index 0 and the organic row drops out, so items and list rows do not line
// up: Soybeans is the third row of the list and item 2 as well, but only because the two shifts
// cancel out; Corn is the first row and item 1.
TEST(CriteriaChoicesTest, PreviousCropsStartWithNoneAndLeaveOrganicRowsOut)
{
    auto prev = makeEnterprises({{"Corn", 125}, {"Corn (organic)", 125, true}, {"Soybeans", 130}});
    const struct
    {
        int stored;
        // A stored code that is not in the list, such as 777, falls back to item 0 here, whereas
        // the enterprise choice reports -1.
        int selected;
    } cases[] = {{0, 0}, {130, 2}, {125, 1}, {777, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        TSummRepOpts summ(QStringLiteral("s"));
        summ.iPrevCropCode = k.stored;
        const EnterpriseChoices choices = ReadPreviousCropChoices(prev.get(), summ);
        EXPECT_EQ(choices.Texts(), (QStringList{"None Selected", "Corn", "Soybeans"}));
        EXPECT_EQ(choices.selected, k.selected);
    }

    TSummRepOpts summ(QStringLiteral("s"));
    const EnterpriseChoices choices = ReadPreviousCropChoices(prev.get(), summ);
    const struct
    {
        int index;
        // One options object serves all four stores, and the order matters: each expected 0
        // follows a nonzero code, so it has to be written rather than merely left over.
        int stored;
    } stores[] = {{2, 130}, {0, 0}, {1, 125}, {-1, 0}};
    for (const auto& k : stores) {
        StorePreviousCropChoice(choices, k.index, summ);
        EXPECT_EQ(summ.iPrevCropCode, k.stored) << k.index;
    }
}

namespace {
// Takes pairs of analysis code and checked mark. The cursor stays on the last appended row, so a
// reader has to go back to the start by itself.
std::unique_ptr<TClientDataSet> makeDataSources(std::initializer_list<std::pair<int, bool>> rows)
{
    auto list = std::make_unique<TClientDataSet>(QStringLiteral("RTcdsRepOptDataSources"));
    list->FieldDefs().Add(QStringLiteral("AnalysisTypeCode"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("AnalysisTypeDesc"), ftString, 40);
    list->FieldDefs().Add(QStringLiteral("RadioGroupIndex"), ftInteger);
    list->FieldDefs().Add(QStringLiteral("Checked"), ftBoolean);
    list->CreateDataSet();
    int index = 0;
    for (const auto& [code, checked] : rows) {
        list->Append();
        list->FieldByName(QStringLiteral("AnalysisTypeCode"))->SetAsInteger(code);
        list->FieldByName(QStringLiteral("AnalysisTypeDesc"))->SetAsString(QStringLiteral("Kind %1").arg(code));
        // The index runs over all rows, also those that the choices later leave out.
        list->FieldByName(QStringLiteral("RadioGroupIndex"))->SetAsInteger(index++);
        list->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(checked);
        list->Post();
    }
    return list;
}
} // namespace

// Code 7 is dropped even though it is checked, so the selection falls to the next checked row,
// code 5. Positions count the offered items only: code 8 is the fourth row of the list but item 2.
TEST(CriteriaChoicesTest, OnlyAnalysesProjectionsAndCommercialBorrowersAreOffered)
{
    auto sources = makeDataSources({{0, false}, {7, true}, {5, true}, {8, false}, {3, false}});
    const DataSourceChoices choices = ReadDataSourceChoices(sources.get());
    EXPECT_EQ(choices.Texts(), (QStringList{"Kind 0", "Kind 5", "Kind 8", "Kind 3"}));
    EXPECT_EQ(choices.selected, 1);
    EXPECT_EQ(choices.IndexOf(8), 2);
    EXPECT_EQ(choices.IndexOf(7), -1);

    // With its only row dropped, the list offers nothing, and the check mark on that row must not
    // turn into a selection.
    auto balanceSheetsOnly = makeDataSources({{7, true}});
    EXPECT_TRUE(ReadDataSourceChoices(balanceSheetsOnly.get()).items.empty());
    EXPECT_EQ(ReadDataSourceChoices(balanceSheetsOnly.get()).selected, -1);
}

// Each label joins description and count, in row order. A count of 0 still gets its label, so
// labels and rows stay aligned.
TEST(CriteriaChoicesTest, ValuationLabelsCountInstancesOfEachRow)
{
    auto counts = std::make_unique<TClientDataSet>(QStringLiteral("RTcdsRepOptCostMktCount"));
    counts->FieldDefs().Add(QStringLiteral("Description"), ftString, 40);
    counts->FieldDefs().Add(QStringLiteral("Count"), ftInteger);
    counts->CreateDataSet();
    // std::pair deduces const char* for both texts despite their different lengths, which gives
    // the braces the single element type the loop needs.
    for (const auto& [text, count] : {std::pair{"Market", 12}, std::pair{"Cost", 0}}) {
        counts->Append();
        counts->FieldByName(QStringLiteral("Description"))->SetAsString(QString::fromUtf8(text));
        counts->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
        counts->Post();
    }
    EXPECT_EQ(CostMarketLabels(counts.get()), (QStringList{"Market - 12 Instances", "Cost - 0 Instances"}));
}
