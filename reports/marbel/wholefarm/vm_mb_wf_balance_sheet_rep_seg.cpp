/*
 * Builds the balance sheet page, at cost or at market values, from each farm's beginning and end
 * balance sheets. ReadFarm loads one farm into m_sheets; AddFarm then filters it, adjusts its
 * sheets in place and adds them to the column sums in both, cost and market. After the farms are
 * in, Derive works out changes and ratios from those sums, and PageRows turns them into printed
 * rows through TBsRowWriter. ZeroSums has to run before the first farm, and PageTwoValueMode
 * before PageRows, which relies on the mode it stores.
 */
#include "reports/marbel/wholefarm/vm_mb_wf_balance_sheet_rep_seg.h"

#include "core/general_utilities.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"
#include "reports/marbel/wholefarm/mb_record_reader.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

using Seg = TVmMb_Wf_BalanceSheet_RepSeg;

struct ItemColumn
{
    // A plain int, so that one struct serves both BothItem and OwnItem; the compiler will not
    // notice an enumerator put into the wrong table.
    int item;
    const char* column;
};

// The tagged CCC principal and interest columns are each read into two items. ApplyCccTreatment
// may replace biGovtCropLoans, while biCccPrincipalAsTaggedRead keeps the figure as read.
const ItemColumn kBothColumns[] = {
    {Seg::biCashAndChecking, "CashAndChecking"},
    {Seg::biPrepaidExpenses, "PrepaidExpenses"},
    {Seg::biGrowingCrops, "GrowingCrops"},
    {Seg::biAccountsReceivable, "AccountsReceivable"},
    {Seg::biHedgingAccounts, "HedgingAccounts"},
    {Seg::biCropsAndFeed, "CropsAndFeed"},
    {Seg::biCropsUnderGovtLoan, "CccCropsMktValueAsTagged"},
    {Seg::biMarketLivestock, "MarketLivestock"},
    {Seg::biOtherCurrentAssets, "OtherCurrentAssets"},
    {Seg::biTotalCurrentAssets, "TotalCurrentAssets"},
    {Seg::biAccruedInterest, "FarmAccruedIntWithCcc"},
    {Seg::biCccInterestAsTagged, "CccCropsInterestAsTagged"},
    {Seg::biAccountsPayable, "FarmAccountsPayable"},
    {Seg::biCurrentNotes, "FarmCurrentNotes"},
    {Seg::biGovtCropLoans, "CccCropsPrincipalAsTagged"},
    {Seg::biPrinDueOnTermDebt, "FarmPrinDueOnTermDebt"},
    {Seg::biTotalCurrentLiab, "FarmTotalCurrentLiab"},
    {Seg::biTotalIntmLiab, "FarmTotalIntmLiab"},
    {Seg::biTotalLongtermLiab, "FarmTotalLongtermLiab"},
    {Seg::biTotalFarmLiab, "FarmTotalLiab"},
    {Seg::biNonfarmTotalLiab, "NonfarmTotalLiab"},
    {Seg::biCccNetValue, "CccCropsNetValue"},
    {Seg::biCccMarketValue, "CccCropsMarketValue"},
    {Seg::biCccPrincipal, "CccCropsPrincipal"},
    {Seg::biCccInterest, "CccCropsInterest"},
    {Seg::biCccPrinAndInt, "CccCropsPrinAndInt"},
    {Seg::biCccPrincipalAsTaggedRead, "CccCropsPrincipalAsTagged"},
    {Seg::biCccInterestAsTaggedRead, "CccCropsInterestAsTagged"},
    {Seg::biCccPrinAndIntAsTagged, "CccCropsPrinAndIntAsTagged"},
};

// Total assets, total liabilities and net worth have no column here, because DeriveTotals works
// them out. It also overwrites the total farm assets read here when the farm has cost values.
const ItemColumn kCostColumns[] = {
    {Seg::oiBreedingLivestock, "CostBreedingLivestock"},
    {Seg::oiMachAndEquipment, "CostMachAndEquipment"},
    {Seg::oiOtherIntermediateAssets, "CostOtherIntermediateAssets"},
    {Seg::oiTotalIntermediateAssets, "CostTotalIntermediateAssets"},
    {Seg::oiFarmLand, "CostFarmLand"},
    {Seg::oiBuildings, "CostBuildings"},
    {Seg::oiOtherLongtermAssets, "CostOtherLongTermAssets"},
    {Seg::oiTotalLongtermAssets, "CostTotalLongtermAssets"},
    {Seg::oiTotalFarmAssets, "CostTotalFarmAssets"},
    {Seg::oiNonfarmAssets, "CostNfTotalAssets"},
    {Seg::oiTitledVehicles, "CostTitledVehicles"},
};

// Differs from the cost table by TotalDefLiab, which lands in the place that costdata uses for
// total liabilities. The two arrays can therefore not be read with each other's enumerators.
const ItemColumn kMarketColumns[] = {
    {Seg::oiBreedingLivestock, "MktBreedingLivestock"},
    {Seg::oiMachAndEquipment, "MktMachAndEquipment"},
    {Seg::oiOtherIntermediateAssets, "MktOtherIntermediateAssets"},
    {Seg::oiTotalIntermediateAssets, "MktTotalIntermediateAssets"},
    {Seg::oiFarmLand, "MktFarmLand"},
    {Seg::oiBuildings, "MktBuildings"},
    {Seg::oiOtherLongtermAssets, "MktOtherLongtermAssets"},
    {Seg::oiTotalLongtermAssets, "MktTotalLongtermAssets"},
    {Seg::oiTotalFarmAssets, "MktTotalFarmAssets"},
    {Seg::oiNonfarmAssets, "MktNfTotalAssets"},
    {Seg::oiMktDeferredLiab, "TotalDefLiab"},
    {Seg::oiTitledVehicles, "MktTitledVehicles"},
};

// Stops at the first column that cannot be read and names it in failed, which may be null. Items
// before that column are already filled by then, so the caller has to discard them.
template <size_t N, size_t M>
bool readItems(const TDataSet& row, const ItemColumn (&columns)[N], std::array<double, M>& items, QString* failed)
{
    for (const ItemColumn& c : columns) {
        if (!MbReadNumber(row, c.column, items[size_t(c.item)])) {
            if (failed)
                *failed = QLatin1String(c.column);
            return false;
        }
    }
    return true;
}

bool readSheet(const TDataSet& row, Seg::FM_BalSh_DataRec& rec, QString* failed)
{
    // Places without a column, such as the ratios and the spare ones at the end of bothdata, stay
    // zero from here and add nothing to the sums.
    rec = Seg::FM_BalSh_DataRec{};
    // The && chain stops at the first failing table, so failed keeps the name of the column that
    // caused it. Cost and market columns are both read whatever the farm's valuation, so a failure
    // in either rejects the sheet.
    const bool ok = readItems(row, kBothColumns, rec.bothdata, failed) &&
        readItems(row, kCostColumns, rec.costdata, failed) && readItems(row, kMarketColumns, rec.mrktdata, failed);
    if (!ok)
        rec = Seg::FM_BalSh_DataRec{};
    return ok;
}

} // namespace

// Swaps the tagged CCC figures inside the items and totals for those of the chosen treatment: 1
// shows the crops at market value with the loan as a liability, 2 shows them at net value with the
// loan taken out, and other values leave the record as read. Run it once per read, because a
// second run would adjust the accrued interest again.
void TVmMb_Wf_BalanceSheet_RepSeg::ApplyCccTreatment(int treatment, FM_BalSh_DataRec& rec)
{
    auto& b = rec.bothdata;
    // This is a copy, not a reference. Without it the total below would subtract the crop value
    // just written instead of the tagged one, and so would not change.
    const auto in = b; // every adjustment uses the items as read
    if (treatment == 1) {
        b[biCropsUnderGovtLoan] = in[biCccMarketValue];
        // With total 100, tagged crops 20 and market value 30, the new total is 100 - 20 + 30 =
        // 110.
        b[biTotalCurrentAssets] = in[biTotalCurrentAssets] - in[biCropsUnderGovtLoan] + in[biCccMarketValue];
        b[biAccruedInterest] = in[biAccruedInterest] - in[biCccInterestAsTagged] + in[biCccInterest];
        // Current liabilities are part of farm liabilities, so both totals need the same
        // correction. With total 50, tagged interest 1, tagged principal 20 and CCC principal and
        // interest 32, each becomes 50 - 1 - 20 + 32 = 61.
        for (BothItem total : {biTotalCurrentLiab, biTotalFarmLiab})
            b[total] = in[total] - in[biCccInterestAsTagged] - in[biGovtCropLoans] + in[biCccPrinAndInt];
        b[biGovtCropLoans] = in[biCccPrincipal];
    } else if (treatment == 2) {
        b[biCropsUnderGovtLoan] = in[biCccNetValue];
        b[biTotalCurrentAssets] = in[biTotalCurrentAssets] - in[biCropsUnderGovtLoan] + in[biCccNetValue];
        b[biAccruedInterest] = in[biAccruedInterest] - in[biCccInterestAsTagged];
        // Nothing is added back, since the net value on the asset side already stands for the
        // loan. A total of 50 with tagged interest 1 and principal 20 becomes 29.
        for (BothItem total : {biTotalCurrentLiab, biTotalFarmLiab})
            b[total] = in[total] - in[biCccInterestAsTagged] - in[biGovtCropLoans];
        b[biGovtCropLoans] = 0;
    }
}

// Has to follow ApplyCccTreatment, because it adds up the adjusted current assets and farm
// liabilities. A valuation the farm does not have is left untouched.
void TVmMb_Wf_BalanceSheet_RepSeg::DeriveTotals(FM_BalSh_DataRec& rec, bool hasCost, bool hasMarket)
{
    const auto& b = rec.bothdata;
    // Both valuations add the same current assets and farm and nonfarm
    // liabilities.
    const auto totals = [&](std::array<double, kOwnItems>& own) {
        // Replaces the total as read, which would not contain the CCC adjustment. Current assets
        // 100, intermediate 200 and long-term 300 give 600, and nonfarm assets of 50 make 650 in
        // all.
        own[oiTotalFarmAssets] = b[biTotalCurrentAssets] + own[oiTotalIntermediateAssets] + own[oiTotalLongtermAssets];
        own[oiTotalAssets] = own[oiTotalFarmAssets] + own[oiNonfarmAssets];
    };
    if (hasCost) {
        auto& c = rec.costdata;
        totals(c);
        c[oiCostTotalLiab] = b[biTotalFarmLiab] + b[biNonfarmTotalLiab];
        c[oiCostNetWorth] = c[oiTotalAssets] - c[oiCostTotalLiab];
    }
    if (hasMarket) {
        auto& m = rec.mrktdata;
        totals(m);
        // Deferred liabilities count at market values only. Total assets of 650 with farm
        // liabilities 150, nonfarm 10 and deferred 40 leave 650 - 200 = 450 here, against 490 for
        // the same assets at cost.
        m[oiMktTotalLiab] = b[biTotalFarmLiab] + b[biNonfarmTotalLiab] + m[oiMktDeferredLiab];
        m[oiMktNetWorth] = m[oiTotalAssets] - m[oiMktTotalLiab];
    }
}

QStringList TVmMb_Wf_BalanceSheet_RepSeg::Tables() const
{
    // ReadFarm addresses these tables by position: 0 for the farm's codes, 1 for the beginning
    // sheet and 2 for the end sheet. Keep the order in step with it.
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Begbs"), QStringLiteral("FM_Endbs")};
}

QString TVmMb_Wf_BalanceSheet_RepSeg::PageTitle() const
{
    return MarketPage() ? kBalanceSheetMarketTitle : kBalanceSheetCostTitle;
}

int TVmMb_Wf_BalanceSheet_RepSeg::PageLineCount() const
{
    // The two extra lines are the retained earnings and valuation equity rows that netWorthRows
    // writes under the same condition. As all_both changes while farms are added, the count is
    // final only after the last one.
    return MarketPage() ? 67 + (all_both ? 2 : 0) : 62;
}

bool TVmMb_Wf_BalanceSheet_RepSeg::PageTwoValueMode(int totalColumns) const
{
    // Two values per column fit up to three columns, or up to six in landscape: five columns give
    // two values in landscape but one in portrait. The result is kept because PageRows must lay
    // out its rows in the same mode.
    m_twoValues = totalColumns <= 3 || (totalColumns <= 6 && TMbEnginePageSink::LandscapeDrawn(Engine()));
    return m_twoValues;
}

void TVmMb_Wf_BalanceSheet_RepSeg::ZeroSums()
{
    both = {};
    cost = {};
    market = {};
    numfms_m.fill(0);
    numfms_c.fill(0);
    // Starts true and can only be cleared by AddFarm, so it also holds while no farm has been
    // added.
    all_both = true;
}

// On failure the members may mix this farm with the one before, for instance a new beginning sheet
// beside an old end sheet, so a farm that returns false must not be added. The column name does
// not tell which of the two sheets failed.
bool TVmMb_Wf_BalanceSheet_RepSeg::ReadFarm(const TMbFarmRows& rows, QString* failedColumn)
{
    double business = 0;
    double valuation = 0;
    if (!MbReadNumber(rows.Table(0), "TypeOfBusiness", business)) {
        *failedColumn = QStringLiteral("TypeOfBusiness");
        return false;
    }
    if (!MbReadNumber(rows.Table(0), "SorvikBsValuationMethod", valuation)) {
        *failedColumn = QStringLiteral("SorvikBsValuationMethod");
        return false;
    }
    m_business = int(business);
    m_valuation = int(valuation);
    return readSheet(rows.Table(1), m_sheets[0], failedColumn) && readSheet(rows.Table(2), m_sheets[1], failedColumn);
}

// Adds the farm read last, unless its business type is above the limit or it lacks the values this
// page shows. A skipped farm touches neither the sums and counts nor all_both.
void TVmMb_Wf_BalanceSheet_RepSeg::AddFarm(int column)
{
    const int businessLimit = VmMb_ReportControls.bIncludeCorpBS ? kLastBusinessType : kSoleProprietor;
    if (m_business > businessLimit)
        return;
    const bool hasCost = HasCostValues(m_valuation);
    const bool hasMarket = HasMarketValues(m_valuation);
    if (!((hasCost && !MarketPage()) || (hasMarket && MarketPage())))
        return;
    for (size_t s = 0; s < 2; ++s) {
        FM_BalSh_DataRec& rec = m_sheets[s];
        ApplyCccTreatment(VmMb_ReportControls.iBScccTreatment, rec);
        DeriveTotals(rec, hasCost, hasMarket);
        for (size_t i = 0; i < size_t(kBothItems); ++i)
            MbAdd(both[s][i], column, rec.bothdata[i]);
        for (size_t i = 0; i < size_t(kOwnItems); ++i) {
            // A farm with both valuations goes into both sums, whichever page is printed. The
            // market page needs the cost sums for its retained earnings and valuation equity rows.
            if (hasCost)
                MbAdd(cost[s][i], column, rec.costdata[i]);
            if (hasMarket)
                MbAdd(market[s][i], column, rec.mrktdata[i]);
        }
    }
    if (hasCost)
        MbCount(numfms_c, column);
    if (hasMarket)
        MbCount(numfms_m, column);
    // One farm without both valuations is enough to make the cost and market sums cover different
    // farms, so the rows that compare them are then dropped.
    if (m_valuation != kValBoth)
        all_both = false;
}

void TVmMb_Wf_BalanceSheet_RepSeg::Derive()
{
    if (MarketPage())
        deriveMarket();
    else
        deriveCost();
}

// Ratios and changes of the column sums.
void TVmMb_Wf_BalanceSheet_RepSeg::deriveMarket()
{
    // k runs over the cells of a report row, not over the items, although there happen to be 26
    // OwnItem places as well.
    for (size_t k = 0; k < 26; ++k) {
        const auto m = [&](Sheet s, OwnItem i) -> double& { return market[s][i][k]; };
        const auto c = [&](Sheet s, OwnItem i) { return cost[s][i][k]; };
        const auto b = [&](Sheet s, BothItem i) { return both[s][i][k]; };
        // The change is stored for the end sheet only, and the percentage below reads it. Net
        // worth sums of 400 and 450 give a change of 50 and 12.5 percent.
        m(bsEnd, oiMktNetWorthChange) = m(bsEnd, oiMktNetWorth) - m(bsBegin, oiMktNetWorth);
        m(bsEnd, oiPercentNetWorthChange) = 100 * SafeDivide(m(bsEnd, oiMktNetWorthChange), m(bsBegin, oiMktNetWorth));
        for (Sheet s : {bsBegin, bsEnd}) {
            m(s, oiMktLiabNoDeferred) = m(s, oiMktTotalLiab) - m(s, oiMktDeferredLiab);
            // Subtracts the cost sums from the market sums, which is meaningful only when both
            // cover the same farms; netWorthRows prints it only if all_both holds.
            m(s, oiMktValuationEquity) = m(s, oiMktNetWorth) - c(s, oiCostNetWorth);
            m(s, oiMktNetWorthNoDeferred) = m(s, oiMktNetWorth) + m(s, oiMktDeferredLiab);
            m(s, oiCurrentLiabToAssets) = 100 * SafeDivide(b(s, biTotalCurrentLiab), b(s, biTotalCurrentAssets));
            m(s, oiIntmLiabToAssets) = 100 * SafeDivide(b(s, biTotalIntmLiab), m(s, oiTotalIntermediateAssets));
            m(s, oiLongtermLiabToAssets) = 100 * SafeDivide(b(s, biTotalLongtermLiab), m(s, oiTotalLongtermAssets));
            // Ratios come from the sums, so large farms weigh more than in an average of farm
            // ratios. Debts of 10 and 30 on assets of 100 and 50 give 40 / 150, about 26.7
            // percent, not the mean of 10 and 60 percent.
            m(s, oiDebtToAssets) = 100 * SafeDivide(m(s, oiMktTotalLiab), m(s, oiTotalAssets));
            m(s, oiMktDebtToAssetsNoDeferred) = 100 * SafeDivide(m(s, oiMktLiabNoDeferred), m(s, oiTotalAssets));
        }
    }
}

// Works like deriveMarket but reads cost alone. Its net worth change uses the place that holds net
// worth in market, so it must not be run on the market sums.
void TVmMb_Wf_BalanceSheet_RepSeg::deriveCost()
{
    for (size_t k = 0; k < 26; ++k) {
        const auto c = [&](Sheet s, OwnItem i) -> double& { return cost[s][i][k]; };
        const auto b = [&](Sheet s, BothItem i) { return both[s][i][k]; };
        c(bsEnd, oiCostNetWorthChange) = c(bsEnd, oiCostNetWorth) - c(bsBegin, oiCostNetWorth);
        c(bsEnd, oiPercentNetWorthChange) =
            100 * SafeDivide(c(bsEnd, oiCostNetWorthChange), c(bsBegin, oiCostNetWorth));
        for (Sheet s : {bsBegin, bsEnd}) {
            c(s, oiCurrentLiabToAssets) = 100 * SafeDivide(b(s, biTotalCurrentLiab), b(s, biTotalCurrentAssets));
            c(s, oiIntmLiabToAssets) = 100 * SafeDivide(b(s, biTotalIntmLiab), c(s, oiTotalIntermediateAssets));
            c(s, oiLongtermLiabToAssets) = 100 * SafeDivide(b(s, biTotalLongtermLiab), c(s, oiTotalLongtermAssets));
            c(s, oiDebtToAssets) = 100 * SafeDivide(c(s, oiCostTotalLiab), c(s, oiTotalAssets));
        }
    }
}

namespace {

// Writes the page's rows section by section.  A value row shows the end
// of year, beside the beginning in two-value mode.
class TBsRowWriter
{
public:
    using Seg = TVmMb_Wf_BalanceSheet_RepSeg;

    // own is chosen through mkt, and members are initialized in declaration order, so mkt has to
    // stay declared before own. The writer keeps references to the page and the counts, which must
    // outlive it.
    TBsRowWriter(const Seg& page, const i_reportarray& counts, bool twoValues)
        : page(page), counts(counts), twoValues(twoValues), mkt(page.MarketPage()), own(mkt ? page.market : page.cost)
    { }

    void assetRows(bool landscapeDrawn)
    {
        rows.push_back(MbSection(kBsAssets));
        subtitle(kBsCurrentFarmAssets);
        item("  Cash and checking balance       ", Seg::biCashAndChecking);
        item("  Prepaid expenses & supplies     ", Seg::biPrepaidExpenses);
        item("  Growing crops                   ", Seg::biGrowingCrops);
        item("  Accounts receivable             ", Seg::biAccountsReceivable);
        item("  Hedging accounts                ", Seg::biHedgingAccounts);
        item("  Crops held for sale or feed     ", Seg::biCropsAndFeed);
        item("  Crops under government loan     ", Seg::biCropsUnderGovtLoan);
        item("  Market livestock held for sale  ", Seg::biMarketLivestock);
        item("  Other current assets            ", Seg::biOtherCurrentAssets);
        total("Total current farm assets       ", Seg::biTotalCurrentAssets);
        spacer();
        subtitle(kBsIntermediateFarmAssets);
        ownItem("  Breeding livestock              ", Seg::oiBreedingLivestock);
        ownItem("  Machinery and equipment         ", Seg::oiMachAndEquipment);
        ownItem("  Titled vehicles                 ", Seg::oiTitledVehicles);
        ownItem("  Other intermediate assets       ", Seg::oiOtherIntermediateAssets);
        ownTotal("Total intermediate farm assets  ", Seg::oiTotalIntermediateAssets);
        spacer();
        subtitle(kBsLongTermFarmAssets);
        ownItem("  Farm land                       ", Seg::oiFarmLand);
        ownItem("  Buildings and improvements      ", Seg::oiBuildings);
        ownItem("  Other long-term assets          ", Seg::oiOtherLongtermAssets);
        ownTotal("Total long-term farm assets     ", Seg::oiTotalLongtermAssets);
        ownTotal("Total Farm Assets                 ", Seg::oiTotalFarmAssets);
        spacer();
        ownTotal("Total Nonfarm Assets              ", Seg::oiNonfarmAssets);
        ownTotal("Total Assets                      ", Seg::oiTotalAssets);
        spacer();
        // In landscape the liabilities start on a new page; in portrait the rows run on.
        if (landscapeDrawn)
            rows.push_back(MbPageBreak());
    }

    void liabilityRows()
    {
        rows.push_back(MbSection(kBsLiabilities));
        subtitle(kBsCurrentFarmLiabilities);
        item("  Accrued interest                ", Seg::biAccruedInterest);
        item("  Accounts payable                ", Seg::biAccountsPayable);
        item("  Current notes                   ", Seg::biCurrentNotes);
        item("  Government crop loans           ", Seg::biGovtCropLoans);
        item("  Principal due on term debt      ", Seg::biPrinDueOnTermDebt);
        total("Total current farm liabilities  ", Seg::biTotalCurrentLiab);
        spacer();
        total("Total intermediate farm liabs     ", Seg::biTotalIntmLiab);
        total("Total long term farm liabilities  ", Seg::biTotalLongtermLiab);
        total("Total farm liabilities            ", Seg::biTotalFarmLiab);
        spacer();
        total("Total nonfarm liabilities         ", Seg::biNonfarmTotalLiab);
        // The two valuations keep total liabilities in different places: the market place for it
        // holds net worth in the cost sums. Each branch therefore names its array along with the
        // matching enumerator.
        if (mkt) {
            marketTotal("Total liabs excluding deferreds   ", Seg::oiMktLiabNoDeferred);
            marketTotal("Total deferred liabilities        ", Seg::oiMktDeferredLiab);
            marketTotal("Total liabilities                 ", Seg::oiMktTotalLiab);
        } else {
            value("Total liabilities                 ", page.cost, Seg::oiCostTotalLiab);
        }
        spacer();
    }

    void netWorthRows(bool allBoth)
    {
        // Retained earnings are the net worth at cost, and adding the valuation equity gives the
        // market net worth in the next row.
        if (mkt && allBoth) {
            value("Retained earnings               ", page.cost, Seg::oiCostNetWorth);
            marketTotal("Market valuation equity         ", Seg::oiMktValuationEquity);
        }
        ownTotal("Net worth (farm and nonfarm)      ", mkt ? Seg::oiMktNetWorth : Seg::oiCostNetWorth);
        if (mkt)
            marketTotal("Net worth excluding deferreds     ", Seg::oiMktNetWorthNoDeferred);
        // The beginning cell is blanked because a change exists only at the end of the year.
        value("Net worth change                  ", own, mkt ? Seg::oiMktNetWorthChange : Seg::oiCostNetWorthChange,
              {.blankBegin = true});
        value("Percent net worth change          ", own, Seg::oiPercentNetWorthChange,
              {.percent = true, .blankBegin = true});
        spacer();
    }

    void ratioRows()
    {
        rows.push_back(MbSection(kBsRatioAnalysis));
        ratio("Current farm liabilities / assets  ", own, Seg::oiCurrentLiabToAssets);
        ratio("Intermediate farm liab. / assets ", own, Seg::oiIntmLiabToAssets);
        ratio("Long term farm liab. / assets      ", own, Seg::oiLongtermLiabToAssets);
        ratio("Total debt to asset ratio          ", own, Seg::oiDebtToAssets);
        if (mkt)
            ratio("Debt to assets excl deferreds    ", page.market, Seg::oiMktDebtToAssetsNoDeferred);
    }

    std::vector<TMbPageRow> rows;

private:
    // The calls use designated initializers, which must follow the order of these fields, so
    // reordering them breaks the build.
    struct Style
    {
        bool indent = false;
        bool percent = false;
        bool blankBegin = false;
    };

    // The row of one item's cells of both sheets.
    template <class Sums>
    void value(const char* label, const Sums& sums, int i, Style style = {})
    {
        // i is a plain int so that both item enums fit; the small wrappers below pair each enum
        // with its array. Percentages pass the opposite flags to amounts, as they are already
        // ratios of sums.
        TMbPageRow row = MbItem(QLatin1String(label), sums[Seg::bsEnd][size_t(i)], counts, counts, 0, !style.percent,
                                style.percent, style.indent);
        if (twoValues) {
            row.paired = true;
            row.begin = sums[Seg::bsBegin][size_t(i)];
            row.blankBegin = style.blankBegin;
        }
        rows.push_back(row);
    }
    void item(const char* label, Seg::BothItem i) { value(label, page.both, i, {.indent = true}); }
    void total(const char* label, Seg::BothItem i) { value(label, page.both, i); }
    void ownItem(const char* label, Seg::OwnItem i) { value(label, own, i, {.indent = true}); }
    void ownTotal(const char* label, Seg::OwnItem i) { value(label, own, i); }
    void marketTotal(const char* label, Seg::OwnItem i) { value(label, page.market, i); }
    void ratio(const char* label, const Seg::switcharray& sums, Seg::OwnItem i)
    {
        value(label, sums, i, {.percent = true});
    }
    void subtitle(const QString& text) { rows.push_back(MbPlainSection(text)); }
    void spacer() { rows.push_back(MbSpacer()); }

    const Seg& page;
    const i_reportarray& counts;
    const bool twoValues;
    const bool mkt;
    const Seg::switcharray& own;
};

} // namespace

std::vector<TMbPageRow> TVmMb_Wf_BalanceSheet_RepSeg::PageRows() const
{
    TBsRowWriter writer(*this, PageFarmCounts(), m_twoValues);
    writer.assetRows(TMbEnginePageSink::LandscapeDrawn(Engine()));
    writer.liabilityRows();
    writer.netWorthRows(all_both);
    writer.ratioRows();
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // vector would be copied.
    return std::move(writer.rows);
}
