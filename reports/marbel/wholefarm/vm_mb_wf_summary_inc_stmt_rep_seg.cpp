/*
 * Builds the summary income statement from a single table of row descriptions, kRowSpecs. ReadFarm
 * fills prflq from the farm's profitability row, and AddFarm runs each row's function on it and
 * adds the result to that row's sum. Owners' wages are summed separately, because Derive needs
 * their totals to shift some of the rows. PageRows then walks the same table for labels and
 * spacers, so a row's index in kRowSpecs is also its index in sums.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_summary_inc_stmt_rep_seg.h"

#include "reporting/vm_custom_report_engine.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_texts;

namespace {

using Seg = TVmMb_Wf_SummaryIncStmt_RepSeg;
using R = Seg::FM_Prflq_DataRec;

// The column names often differ from the fields they fill: TotalCropIncome goes to CropSalesCash,
// and GrossOtherIncome to OtherCashIncome. Each field of the record has one entry here, so a new
// figure needs both a field and an entry.
const TMbFieldMap<R> kPrflqFields[] = {
    {"TotalCropIncome", &R::CropSalesCash},
    {"InvChangeCropsAndFeed", &R::InvCh_CropsAndFeed},
    {"GrossCropIncome", &R::CropIncomeAccr},
    {"InvChangeMarketLvst", &R::InvCh_MarketLvst},
    {"GrossLvstIncome", &R::LvstIncomeAccr},
    {"TotalGovtIncome", &R::GovernmentPayments},
    {"TotalMktChIncome", &R::MktChannelIncome},
    {"GrossOtherIncome", &R::OtherCashIncome},
    {"InvChangeAccountsRec", &R::InvCh_AccountsRec},
    {"InvChangeHedging", &R::InvCh_Hedging},
    {"InvChangeOtherCurrent", &R::InvCh_OtherCurr},
    {"InvChangeBreedingLvst", &R::InvCh_BreedingLvst},
    {"InvChangeOtherCap", &R::InvCh_OtherCap},
    {"OperatingExpenseCash", &R::OperExpCash},
    {"InvChangePrepaidExp", &R::InvCh_PrepaidExp},
    {"InvChangeGrowingCrops", &R::InvCh_GrowingCrops},
    {"InvChangeAccountsPay", &R::InvCh_AccountsPay},
    {"Depreciation", &R::Depreciation},
    {"OperatingExpenseAccr", &R::TotalOprExpense},
    {"InterestPaidCash", &R::InterestPaid},
    {"InvChangeAccruedInt", &R::InvCh_AccruedInt},
    {"InterestPaidAccr", &R::TotalInterest},
    {"TotalExpenseAccr", &R::TotalExpenseAccr},
    {"NetFmIncFromOperations", &R::NfiFromOperations},
    {"GainOrLossOnCapitalSales", &R::GainLossOnCapSales},
    {"NetFmIncBeforeExtraordinaryItems", &R::NfiBeforeExItems},
    {"OwnersWages", &R::OwnersWages},
    {"GrossFarmIncomeAccr", &R::GrossIncomeAccr},
};

} // namespace

// Subtotals such as gross farm income are stored figures, not sums of the rows above. Some rows
// are differences: a gross livestock income of 120,000 with an inventory change of -5,000 gives
// livestock sales of 125,000. Government payments are taken out of other cash income, and interest
// out of cash operating expenses, because both have rows of their own. The wage factors keep the
// statement in balance: with gross income 350,000, expenses 300,000 and wages 20,000, expenses
// become 280,000 and net income goes from 50,000 to 70,000.
const std::array<Seg::TRowSpec, Seg::kRows> TVmMb_Wf_SummaryIncStmt_RepSeg::kRowSpecs = {{
    {"Crop sales                       ", [](const R& r) { return r.CropSalesCash; }, 0, false},
    {"Crop inventory change            ", [](const R& r) { return r.InvCh_CropsAndFeed; }, 0, false},
    {"Gross crop income                ", [](const R& r) { return r.CropIncomeAccr; }, 0, false},
    {"Livestock sales                  ", [](const R& r) { return r.LvstIncomeAccr - r.InvCh_MarketLvst; }, 0, true},
    {"Livestock inventory change       ", [](const R& r) { return r.InvCh_MarketLvst; }, 0, false},
    {"Gross livestock income           ", [](const R& r) { return r.LvstIncomeAccr; }, 0, false},
    {"Market channel income            ", [](const R& r) { return r.MktChannelIncome; }, 0, true},
    {"Government payments              ", [](const R& r) { return r.GovernmentPayments; }, 0, false},
    {"Other cash farm income           ", [](const R& r) { return r.OtherCashIncome - r.GovernmentPayments; }, 0,
     false},
    {"Change in accounts receivable    ", [](const R& r) { return r.InvCh_AccountsRec; }, 0, false},
    {"Gain or loss on hedging accounts ", [](const R& r) { return r.InvCh_Hedging; }, 0, false},
    {"Change in other assets           ", [](const R& r) { return r.InvCh_OtherCurr + r.InvCh_OtherCap; }, 0, false},
    {"Gain or loss on breeding lvst    ", [](const R& r) { return r.InvCh_BreedingLvst; }, 0, false},
    {"Gross farm income                ", [](const R& r) { return r.GrossIncomeAccr; }, 0, false},
    {"Cash operating expenses          ", [](const R& r) { return r.OperExpCash - r.InterestPaid; }, -1, true},
    {"Change in prepaids and supplies  ", [](const R& r) { return -r.InvCh_PrepaidExp; }, 0, false},
    {"Change in growing crops          ", [](const R& r) { return -r.InvCh_GrowingCrops; }, 0, false},
    {"Change in accounts payable       ", [](const R& r) { return -r.InvCh_AccountsPay; }, 0, false},
    {"Depreciation                     ", [](const R& r) { return -r.Depreciation; }, 0, false},
    {"Total operating expense          ", [](const R& r) { return r.TotalOprExpense; }, -1, false},
    {"Interest paid                    ", [](const R& r) { return r.InterestPaid; }, 0, true},
    {"Change in accrued interest       ", [](const R& r) { return -r.InvCh_AccruedInt; }, 0, false},
    {"Total interest expense           ", [](const R& r) { return r.TotalInterest; }, 0, false},
    {"Total expenses                   ", [](const R& r) { return r.TotalExpenseAccr; }, -1, false},
    {"Net farm income from operations  ", [](const R& r) { return r.NfiFromOperations; }, 1, true},
    {"Gain or loss on capital sales    ", [](const R& r) { return r.GainLossOnCapSales; }, 0, false},
    {"Net farm income                  ", [](const R& r) { return r.NfiBeforeExItems; }, 1, true},
}};

// One table is enough, since the wages and the income figures stand in the same row; ReadFarm
// reads it as table 0.
QStringList TVmMb_Wf_SummaryIncStmt_RepSeg::Tables() const
{
    return {QStringLiteral("FM_PrfLq")};
}

QString TVmMb_Wf_SummaryIncStmt_RepSeg::PageTitle() const
{
    return kSummaryIncomeStatementTitle;
}

int TVmMb_Wf_SummaryIncStmt_RepSeg::PageLineCount() const
{
    return Engine().iLineCount;
}

// Both totals have to be cleared together. Wages left from an earlier calculation would otherwise
// be moved into the new row sums by Derive.
void TVmMb_Wf_SummaryIncStmt_RepSeg::ZeroSums()
{
    sums = {};
    dbOwnersWages.fill(0);
}

bool TVmMb_Wf_SummaryIncStmt_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    // The farm is read straight into the member that AddFarm uses, so AddFarm should follow only a
    // read that returned true.
    return MbReadRecord<R>(rows.Table(0), kPrflqFields, prflq, failedColumn);
}

void TVmMb_Wf_SummaryIncStmt_RepSeg::AddFarm(int column)
{
    // The functions in the table see one farm at a time. As they only add, subtract or change
    // signs, summing their results equals applying them to the summed figures.
    for (size_t i = 0; i < kRowSpecs.size(); ++i)
        MbAdd(sums[i], column, kRowSpecs[i].value(prflq));
    // The wages go through the same helper with the same column as the rows, so their totals cover
    // the same farms.
    MbAdd(dbOwnersWages, column, prflq.OwnersWages);
}

void TVmMb_Wf_SummaryIncStmt_RepSeg::Derive()
{
    for (size_t i = 0; i < kRowSpecs.size(); ++i) {
        for (size_t c = 0; c < 26; ++c)
            sums[i][c] += kRowSpecs[i].ownersWages * dbOwnersWages[c];
    }
}

// Call this after Derive, since it passes the sums on as they stand, with the farm counts for the
// averages. The counts are the frame's; this class does not count farms itself.
std::vector<TMbPageRow> TVmMb_Wf_SummaryIncStmt_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    for (size_t i = 0; i < kRowSpecs.size(); ++i) {
        // The spacer has to be added before its row, as it opens a new group. Six rows ask for
        // one, so the 27 rows give 33 page rows.
        if (kRowSpecs[i].spacerBefore)
            rows.push_back(MbSpacer());
        rows.push_back(MbItem(QLatin1String(kRowSpecs[i].label), sums[i], numfarms, numfarms, 0, true));
    }
    return rows;
}
