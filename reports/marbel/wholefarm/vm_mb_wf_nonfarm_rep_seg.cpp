/*
 * Builds the nonfarm page from two passes over the data: one brings each farm's balance sheet and
 * profit values, the other its single nonfarm income rows. TNonfarmSums does the arithmetic for
 * both, and the segment only reads columns into it and prints from it. Income items are gathered
 * by code in inc_list, while assets and liabilities sit in numbered rows counted from 1. Derive
 * must run after both passes and before PageRows, since it fills the liability rows no column
 * supplies and takes owner wages off the income total.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_nonfarm_rep_seg.h"

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/vm_mb_wf_farm_rules.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

// Market names, cost names and kAssetLabels share one order, which is also the row order of
// nfendass: index 0 is row 1, and the total at index 11 is row 12. Reordering one list means
// reordering all three. The total is read as a column of its own, not added up from the other
// eleven.
const std::array<const char*, 12> kNonfarmMarketAssetColumns = {
    "MktNfSavings",    "MktNfStocksAndBonds",    "MktNfOtherCurrentAssets", "MktNfFurnitureAndAppl",
    "MktNfVehicles",   "MktNfLifeInsuranceCash", "MktNfRetireAccounts",     "MktNfOtherIntmAssets",
    "MktNfRealEstate", "MktNfPersBusInvest",     "MktNfOtherLgtmAssets",    "MktNfTotalAssets"};
const std::array<const char*, 12> kNonfarmCostAssetColumns = {
    "CostNfSavings",    "CostNfStocksAndBonds",    "CostNfOtherCurrentAssets", "CostNfFurnitureAndAppl",
    "CostNfVehicles",   "CostNfLifeInsuranceCash", "CostNfRetireAccounts",     "CostNfOtherIntmAssets",
    "CostNfRealEstate", "CostNfPersBusInvest",     "CostNfOtherLgtmAssets",    "CostNfTotalAssets"};

namespace {
// A nonfarm business's expense, netted into its income with the sign turned.
constexpr int kNonfarmBusinessExpense = 6340;
// Income codes above this one are folded into the other nonfarm income item.
constexpr int kLastNamedIncome = 4900;
// Rows with this code are dropped and reach neither an item nor the total.
constexpr int kNotCounted = 4640;
// Row numbers count from 1, one more than the index in the farm's arrays. Liability rows up to 8
// belong to the farm's own values, with row 5 left for Derive; rows 9 and 10 exist only once
// Derive has run.
constexpr int kTotalAssetsRow = 12;
constexpr int kCurrentLiabilitiesRow = 5;
constexpr int kIntermediateRow = 6;
constexpr int kLongtermRow = 7;
constexpr int kTotalLiabilitiesRow = 8;
constexpr int kNetWorthRow = 9;
constexpr int kDebtToAssetRow = 10;
} // namespace

// Adds one farm to its own column and to the all-farms column, and counts it in both.
void TNonfarmSums::AddFarm(const TMbWfNonfarmFarm& farm, int column, int solvencyValMethod)
{
    // The report's valuation applies unless the farm keeps only the other kind. A market report
    // takes a cost-only farm at cost instead of adding zeros or blanks, so one column can mix
    // valuations. A farm that keeps both follows the report.
    bool market = wholefarm_codes::HasMarketValues(solvencyValMethod);
    const int own = farm.BsValuationMethod;
    if (market && !wholefarm_codes::HasMarketValues(own) && wholefarm_codes::HasCostValues(own))
        market = false;
    else if (!market && !wholefarm_codes::HasCostValues(own) && wholefarm_codes::HasMarketValues(own))
        market = true;
    const std::array<double, 12>& assets = market ? farm.mktassets : farm.cstassets;
    ForColumnAndAll(column, [&](size_t cell) {
        for (size_t row = 0; row < assets.size(); ++row)
            nfendass[row + 1][cell] += assets[row];
        // Current liabilities stay at zero here because Derive computes them from the column's
        // totals.
        for (size_t row = 0; row < farm.liability.size(); ++row)
            nf_eliab[row + 1][cell] += row + 1 == kCurrentLiabilitiesRow ? 0 : farm.liability[row];
        // Owner wages count only when the farm's nonfarm income covers them. With income of 50000,
        // wages of 20000 are added; wages of 60000 are left out altogether, not capped at 50000.
        if (farm.ownerwages <= farm.totnfarminc)
            o_wages[cell] += farm.ownerwages;
        numfarms[cell] += 1;
    });
}

// Sorts one income row into an item, the gifts or nothing. Expense rows are ignored except for the
// nonfarm business expense. The steps depend on their order, because each one may change the code
// that the next one tests.
void TNonfarmSums::AddIncomeRow(int code, int incomeOrExpense, double value, int column)
{
    if (incomeOrExpense != 1 && code != kNonfarmBusinessExpense)
        return;
    // Recoding comes before the test against 4900, because 6340 lies above it and would otherwise
    // end up in other income as a positive amount. An expense of 3000 becomes -3000 of net
    // business income, so that item can turn negative.
    if (code == kNonfarmBusinessExpense) {
        code = kNetBusinessIncome;
        value = -value;
    }
    if (code > kLastNamedIncome)
        code = kOtherNonfarmIncome;
    if (code == kNotCounted)
        return;
    // Gifts return before my_gross is touched, so the page can show them apart from the nonfarm
    // income total.
    if (code == kGiftsAndInheritances) {
        ForColumnAndAll(column, [&](size_t cell) { giftsinh[cell] += value; });
        return;
    }
    // Keeps inc_list sorted by code with one item per code, which is also the order the page
    // prints. The search stops at the first code not below the wanted one, so an insert there
    // preserves the order.
    auto item = inc_list.begin();
    while (item != inc_list.end() && item->histtype < code)
        ++item;
    // A new item starts with zero cells. The iterator is taken from insert because the old one may
    // no longer be valid afterwards.
    if (item == inc_list.end() || item->histtype != code)
        item = inc_list.insert(item, {code, {}});
    ForColumnAndAll(column, [&](size_t cell) {
        item->the_data[cell] += value;
        my_gross[cell] += value;
    });
}

// Run it once per set of sums: the liability rows would come out the same again, but a second run
// would take the owner wages off my_gross twice.
void TNonfarmSums::Derive()
{
    for (size_t cell = 0; cell < 26; ++cell) {
        const double total = nf_eliab[kTotalLiabilitiesRow][cell];
        // A total of 100000 with 60000 long term and 15000 intermediate leaves 25000 current.
        // Against assets of 400000, net worth is 300000 and debt to asset 25 percent.
        nf_eliab[kCurrentLiabilitiesRow][cell] =
            total - nf_eliab[kLongtermRow][cell] - nf_eliab[kIntermediateRow][cell];
        nf_eliab[kNetWorthRow][cell] = nfendass[kTotalAssetsRow][cell] - total;
        nf_eliab[kDebtToAssetRow][cell] = 100 * SafeDivide(total, nfendass[kTotalAssetsRow][cell]);
        // The owner wages the farm paid are farm income on these pages: the
        // total leaves them out, and the page shows them as their own line
        // rather than taking them off whichever item has the lowest code.
        if (!inc_list.empty())
            my_gross[cell] -= o_wages[cell];
    }
}

// ---- the segment

namespace {

// The order matches liability rows 1 to 8. The null entry is row 5, current liabilities, which
// ReadFarm skips and Derive fills.
const char* const kLiabilityColumns[] = {
    "NonfarmAccruedInterest", "NonfarmAccountsPayable",   "NonfarmCurrentNotes", "NonfarmPrinDueOnTermDebt", nullptr,
    "NonfarmTotalIntmLiab",   "NonfarmTotalLongtermLiab", "NonfarmTotalLiab"};
const char* const kAssetLabels[] = {
    "  Checking & savings       ", "  Stocks & bonds           ", "  Other current assets     ",
    "  Furniture & appliances   ", "  Nonfarm vehicles         ", "  Cash value of life ins.  ",
    "  Retirement accounts      ", "  Other intermediate assets", "  Nonfarm real estate      ",
    "  Personal bus. investment ", "  Other long term assets   ", "Total nonfarm assets       "};
// The first eight labels follow kLiabilityColumns; the last two name the rows that only Derive
// writes.
const char* const kLiabilityLabels[] = {"  Accrued interest         ", "  Accounts payable         ",
                                        "  Current notes            ", "  Princ due on term debt   ",
                                        "Total current liabilities  ", "Intermediate liabilities   ",
                                        "Long term liabilities      ", "Total nonfarm liabilities  ",
                                        "Nonfarm net worth          ", "Nonfarm debt to asset ratio"};
// Position of the FM_NF_IE pass in SortViewPasses; the two must change together.
constexpr int kItemPass = 1;

} // namespace

// Table order in the first pass fixes the numbers ReadFarm uses: 2 is the ending balance sheet and
// 3 the profit table. The income rows have a pass of their own, as a farm can have several of
// them.
std::vector<TMbSortViewPass> TVmMb_Wf_Nonfarm_RepSeg::SortViewPasses() const
{
    return {{{{QStringLiteral("FM_Genin"), QString()},
              {QStringLiteral("FM_BegBs"), QString()},
              {QStringLiteral("FM_EndBs"), QString()},
              {QStringLiteral("Fm_PrfLq"), QString()}},
             true},
            {{{QStringLiteral("FM_NF_IE"), QString()}}, false}};
}

QString TVmMb_Wf_Nonfarm_RepSeg::SummedDataErrorNote() const
{
    return wholefarm_texts::kNonfarmSummedDataError;
}

QString TVmMb_Wf_Nonfarm_RepSeg::PageTitle() const
{
    return wholefarm_texts::kNonfarmTitle;
}

// Reads into a local record and copies it to m_farm only when every column was found, so a failure
// leaves the member as it was.
bool TVmMb_Wf_Nonfarm_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    TMbWfNonfarmFarm farm;
    const TDataSet& end = rows.Table(2);
    double method = 0, taxesPayable = 0;
    if (!MbReadColumns(end, {{"BsValuationMethod", &method}}, failedColumn) ||
        !MbReadColumns(end, {{"NonfarmIncomeTaxesPayable", &taxesPayable}}, failedColumn) ||
        !MbReadColumns(rows.Table(3), {{"NetNonfarmIncome", &farm.totnfarminc}}, failedColumn) ||
        !MbReadColumns(rows.Table(3), {{"OwnersWages", &farm.ownerwages}}, failedColumn))
        return false;
    // Both valuations are read because the choice between them is made later, in
    // TNonfarmSums::AddFarm, from the farm's own valuation method.
    for (size_t row = 0; row < farm.mktassets.size(); ++row) {
        if (!MbReadColumns(end, {{kNonfarmMarketAssetColumns[row], &farm.mktassets[row]}}, failedColumn) ||
            !MbReadColumns(end, {{kNonfarmCostAssetColumns[row], &farm.cstassets[row]}}, failedColumn))
            return false;
    }
    for (size_t row = 0; row < farm.liability.size(); ++row) {
        if (kLiabilityColumns[row] &&
            !MbReadColumns(end, {{kLiabilityColumns[row], &farm.liability[row]}}, failedColumn))
            return false;
    }
    // Index 1 is accounts payable. Income taxes payable have no line on the page and are shown
    // within it: payables of 2000 and taxes of 500 print as 2500.
    farm.liability[1] += taxesPayable;
    farm.BsValuationMethod = int(method);
    m_farm = farm;
    return true;
}

// Rows of the other pass are accepted without effect. In the item pass nothing is added until all
// three columns have been read, so a failing row leaves the sums unchanged.
bool TVmMb_Wf_Nonfarm_RepSeg::AddItemRow(int pass, const TDataSet& row, int column, QString* failedColumn)
{
    if (pass != kItemPass)
        return true;
    double code = 0, kind = 0, value = 0;
    if (!MbReadColumns(row, {{"HistoricCode", &code}}, failedColumn) ||
        !MbReadColumns(row, {{"IncomeOrExpense", &kind}}, failedColumn) ||
        !MbReadColumns(row, {{"Value", &value}}, failedColumn))
        return false;
    m_sums.AddIncomeRow(int(code), int(kind), value, column);
    return true;
}

void TVmMb_Wf_Nonfarm_RepSeg::AddIncomeRows(std::vector<TMbPageRow>& rows) const
{
    // Descriptions come from the master setup tables. Without a database or those tables, the code
    // number itself serves as the label.
    TVmLocalDatabaseFile* database = Reporter()->VmDbConn();
    TdmLdSetFileClient* setup = database ? database->MasterSetupTables() : nullptr;
    r_reportarray other{};
    bool hasOther = false;
    for (const TMbWfNonfarmItem& item : m_sums.inc_list) {
        // Held back so that it prints after the named items, wherever its code falls in the sorted
        // list.
        if (item.histtype == TNonfarmSums::kOtherNonfarmIncome) {
            hasOther = true;
            for (size_t c = 0; c < other.size(); ++c)
                other[c] += item.the_data[c];
            continue;
        }
        const QString desc = item.histtype == TNonfarmSums::kNetBusinessIncome
            ? QStringLiteral("Net nonfarm business income")
            : (setup ? setup->GetIncomeDesc(item.histtype) : QString::number(item.histtype));
        if (desc.isEmpty()) {
            for (size_t c = 0; c < other.size(); ++c)
                other[c] += item.the_data[c];
            continue;
        }
        rows.push_back(MbItem(QStringLiteral("  ") + desc, item.the_data, numfarms, numfarms, 0, true, false, true));
    }
    if (hasOther)
        rows.push_back(
            MbItem(QStringLiteral("  Other nonfarm income"), other, numfarms, numfarms, 0, true, false, true));
    // The owner wages the total leaves out, as a line of their own.
    if (!m_sums.inc_list.empty() && m_sums.o_wages[kAllFarmsColumn] != 0) {
        // Shown with the sign turned: wages of 20000 print as -20000, the amount Derive took off
        // my_gross. The condition on inc_list is the same as in Derive, so the line does not
        // appear when nothing was subtracted.
        const r_reportarray less = MbCells([&](size_t c) { return -m_sums.o_wages[c]; });
        rows.push_back(MbItem(QStringLiteral("  Less owner wages"), less, numfarms, numfarms, 0, true, false, true));
    }
}

std::vector<TMbPageRow> TVmMb_Wf_Nonfarm_RepSeg::PageRows() const
{
    const i_reportarray& n = numfarms;
    std::vector<TMbPageRow> rows;
    rows.push_back(MbSection(QStringLiteral("Nonfarm Income")));
    AddIncomeRows(rows);
    rows.push_back(MbItem(QStringLiteral("Total nonfarm income"), m_sums.my_gross, n, n, 0, true));
    rows.push_back(MbSpacer());
    rows.push_back(MbItem(QStringLiteral("Gifts and inheritances"), m_sums.giftsinh, n, n, 0, true));
    rows.push_back(MbSpacer());
    // The heading follows the report's setting, even though a farm that lacks this valuation is
    // added at its other one.
    rows.push_back(MbSection(wholefarm_codes::HasMarketValues(VmMb_ReportControls.iSolvencyValMethod)
                                 ? QStringLiteral("Nonfarm Assets (market)")
                                 : QStringLiteral("Nonfarm Assets (cost)")));
    // Rows count from 1 and labels from 0. The last argument sets the eleven detail rows apart
    // from the total in row 12; the liabilities below do the same for rows 1 to 4.
    for (int row = 1; row <= 12; ++row)
        rows.push_back(MbItem(QLatin1String(kAssetLabels[row - 1]), m_sums.Asset(row), n, n, 0, true, false, row < 12));
    rows.push_back(MbSpacer());
    rows.push_back(MbSection(QStringLiteral("Nonfarm Liabilities")));
    for (int row = 1; row <= 8; ++row)
        rows.push_back(
            MbItem(QLatin1String(kLiabilityLabels[row - 1]), m_sums.Liability(row), n, n, 0, true, false, row <= 4));
    rows.push_back(MbSpacer());
    rows.push_back(MbItem(QLatin1String(kLiabilityLabels[8]), m_sums.Liability(9), n, n, 0, true));
    // Already a quotient of column sums, so it is printed as a percentage and not averaged over
    // the farms, unlike net worth above it.
    rows.push_back(MbItem(QLatin1String(kLiabilityLabels[9]), m_sums.Liability(10), n, n, 0, false, true));
    return rows;
}
