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
    int item; // 1-based
    const char* column;
};

const ItemColumn kBothColumns[] = {
    {1, "CashAndChecking"},
    {2, "PrepaidExpenses"},
    {3, "GrowingCrops"},
    {4, "AccountsReceivable"},
    {5, "HedgingAccounts"},
    {6, "CropsAndFeed"},
    {7, "CccCropsMktValueAsTagged"},
    {8, "MarketLivestock"},
    {9, "OtherCurrentAssets"},
    {10, "TotalCurrentAssets"},
    {11, "FarmAccruedIntWithCcc"},
    {12, "CccCropsInterestAsTagged"},
    {13, "FarmAccountsPayable"},
    {14, "FarmCurrentNotes"},
    {15, "CccCropsPrincipalAsTagged"},
    {16, "FarmPrinDueOnTermDebt"},
    {17, "FarmTotalCurrentLiab"},
    {18, "FarmTotalIntmLiab"},
    {19, "FarmTotalLongtermLiab"},
    {20, "FarmTotalLiab"},
    {21, "NonfarmTotalLiab"},
    {22, "CccCropsNetValue"},
    {23, "CccCropsMarketValue"},
    {24, "CccCropsPrincipal"},
    {25, "CccCropsInterest"},
    {26, "CccCropsPrinAndInt"},
    {27, "CccCropsPrincipalAsTagged"},
    {28, "CccCropsInterestAsTagged"},
    {29, "CccCropsPrinAndIntAsTagged"},
};

const ItemColumn kCostColumns[] = {
    {1, "CostBreedingLivestock"},
    {2, "CostMachAndEquipment"},
    {3, "CostOtherIntermediateAssets"},
    {4, "CostTotalIntermediateAssets"},
    {5, "CostFarmLand"},
    {6, "CostBuildings"},
    {7, "CostOtherLongTermAssets"},
    {8, "CostTotalLongtermAssets"},
    {9, "CostTotalFarmAssets"},
    {10, "CostNfTotalAssets"},
    {20, "CostTitledVehicles"},
};

const ItemColumn kMarketColumns[] = {
    {1, "MktBreedingLivestock"},
    {2, "MktMachAndEquipment"},
    {3, "MktOtherIntermediateAssets"},
    {4, "MktTotalIntermediateAssets"},
    {5, "MktFarmLand"},
    {6, "MktBuildings"},
    {7, "MktOtherLongtermAssets"},
    {8, "MktTotalLongtermAssets"},
    {9, "MktTotalFarmAssets"},
    {10, "MktNfTotalAssets"},
    {12, "TotalDefLiab"},
    {20, "MktTitledVehicles"},
};

template <size_t N, size_t M>
bool readItems(const TDataSet& row, const ItemColumn (&columns)[N], std::array<double, M>& items, QString* failed)
{
    for (const ItemColumn& c : columns) {
        if (!MbReadNumber(row, c.column, items[size_t(c.item - 1)])) {
            if (failed)
                *failed = QLatin1String(c.column);
            return false;
        }
    }
    return true;
}

bool readSheet(const TDataSet& row, Seg::FM_BalSh_DataRec& rec, QString* failed)
{
    rec = Seg::FM_BalSh_DataRec{};
    const bool ok = readItems(row, kBothColumns, rec.bothdata, failed) &&
        readItems(row, kCostColumns, rec.costdata, failed) && readItems(row, kMarketColumns, rec.mrktdata, failed);
    if (!ok)
        rec = Seg::FM_BalSh_DataRec{};
    return ok;
}

// Item i (1-based) of an array of cells.
template <class A>
auto& item(A& a, int i)
{
    return a[size_t(i - 1)];
}

} // namespace

void TVmMb_Wf_BalanceSheet_RepSeg::ApplyCccTreatment(int treatment, FM_BalSh_DataRec& rec)
{
    auto& b = rec.bothdata;
    const auto in = b; // every adjustment uses the items as read
    const auto at = [&](int i) { return in[size_t(i - 1)]; };
    if (treatment == 1) {
        item(b, 7) = at(23);
        item(b, 10) = at(10) - at(7) + at(23);
        item(b, 11) = at(11) - at(12) + at(25);
        item(b, 17) = at(17) - at(12) - at(15) + at(26);
        item(b, 20) = at(20) - at(12) - at(15) + at(26);
        item(b, 15) = at(24);
    } else if (treatment == 2) {
        item(b, 7) = at(22);
        item(b, 10) = at(10) - at(7) + at(22);
        item(b, 11) = at(11) - at(12);
        item(b, 17) = at(17) - at(12) - at(15);
        item(b, 20) = at(20) - at(12) - at(15);
        item(b, 15) = 0;
    }
}

void TVmMb_Wf_BalanceSheet_RepSeg::DeriveTotals(FM_BalSh_DataRec& rec, bool hasCost, bool hasMarket)
{
    const auto& b = rec.bothdata;
    if (hasCost) {
        auto& c = rec.costdata;
        item(c, 9) = item(b, 10) + item(c, 4) + item(c, 8);
        item(c, 11) = item(c, 9) + item(c, 10);
        item(c, 12) = item(b, 20) + item(b, 21);
        item(c, 13) = item(c, 11) - item(c, 12);
    }
    if (hasMarket) {
        auto& m = rec.mrktdata;
        item(m, 9) = item(b, 10) + item(m, 4) + item(m, 8);
        item(m, 11) = item(m, 9) + item(m, 10);
        item(m, 13) = item(b, 20) + item(b, 21) + item(m, 12);
        item(m, 14) = item(m, 11) - item(m, 13);
    }
}

QStringList TVmMb_Wf_BalanceSheet_RepSeg::Tables() const
{
    return {QStringLiteral("FM_Genin"), QStringLiteral("FM_Begbs"), QStringLiteral("FM_Endbs")};
}

QString TVmMb_Wf_BalanceSheet_RepSeg::PageTitle() const
{
    return MarketPage() ? kBalanceSheetMarketTitle : kBalanceSheetCostTitle;
}

int TVmMb_Wf_BalanceSheet_RepSeg::PageLineCount() const
{
    return MarketPage() ? 67 + (all_both ? 2 : 0) : 62;
}

bool TVmMb_Wf_BalanceSheet_RepSeg::PageTwoValueMode(int totalColumns) const
{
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
    all_both = true;
}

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

// Ratios and changes of the column sums (item numbers 1-based).
void TVmMb_Wf_BalanceSheet_RepSeg::deriveMarket()
{
    for (size_t k = 0; k < 26; ++k) {
        const auto m = [&](int s, int i) -> double& { return market[size_t(s - 1)][size_t(i - 1)][k]; };
        const auto c = [&](int s, int i) { return cost[size_t(s - 1)][size_t(i - 1)][k]; };
        const auto b = [&](int s, int i) { return both[size_t(s - 1)][size_t(i - 1)][k]; };
        m(2, 21) = m(2, 14) - m(1, 14);
        m(2, 26) = 100 * SafeDivide(m(2, 21), m(1, 14));
        for (int s = 1; s <= 2; ++s) {
            m(s, 22) = m(s, 13) - m(s, 12);
            m(s, 23) = m(s, 14) - c(s, 13);
            m(s, 24) = m(s, 14) + m(s, 12);
            m(s, 15) = 100 * SafeDivide(b(s, 17), b(s, 10));
            m(s, 16) = 100 * SafeDivide(b(s, 18), m(s, 4));
            m(s, 17) = 100 * SafeDivide(b(s, 19), m(s, 8));
            m(s, 19) = 100 * SafeDivide(m(s, 13), m(s, 11));
            m(s, 25) = 100 * SafeDivide(m(s, 22), m(s, 11));
        }
    }
}

void TVmMb_Wf_BalanceSheet_RepSeg::deriveCost()
{
    for (size_t k = 0; k < 26; ++k) {
        const auto c = [&](int s, int i) -> double& { return cost[size_t(s - 1)][size_t(i - 1)][k]; };
        const auto b = [&](int s, int i) { return both[size_t(s - 1)][size_t(i - 1)][k]; };
        c(2, 14) = c(2, 13) - c(1, 13);
        c(2, 26) = 100 * SafeDivide(c(2, 14), c(1, 13));
        for (int s = 1; s <= 2; ++s) {
            c(s, 15) = 100 * SafeDivide(b(s, 17), b(s, 10));
            c(s, 16) = 100 * SafeDivide(b(s, 18), c(s, 4));
            c(s, 17) = 100 * SafeDivide(b(s, 19), c(s, 8));
            c(s, 19) = 100 * SafeDivide(c(s, 12), c(s, 11));
        }
    }
}

std::vector<TMbPageRow> TVmMb_Wf_BalanceSheet_RepSeg::PageRows() const
{
    std::vector<TMbPageRow> rows;
    const bool mkt = MarketPage();
    const i_reportarray& counts = PageFarmCounts();
    const switcharray& own = mkt ? market : cost;
    enum Source { Both, Own, Market, Cost };
    const auto cells = [&](Source source, int s, int i) -> const r_reportarray& {
        const size_t si = size_t(s);
        const size_t ii = size_t(i - 1);
        switch (source) {
        case Both:
            return both[si][ii];
        case Own:
            return own[si][ii];
        case Market:
            return market[si][ii];
        case Cost:
            break;
        }
        return cost[si][ii];
    };
    const auto value = [&](const char* label, Source source, int i, bool indent = false, bool percent = false,
                           bool blankBegin = false) {
        TMbPageRow row =
            MbItem(QLatin1String(label), cells(source, 1, i), counts, counts, 0, !percent, percent, indent);
        if (m_twoValues) {
            row.paired = true;
            row.begin = cells(source, 0, i);
            row.blankBegin = blankBegin;
        }
        rows.push_back(row);
    };
    const auto title = [&](const QString& text) { rows.push_back(MbSection(text)); };
    const auto subtitle = [&](const QString& text) { rows.push_back(MbPlainSection(text)); };
    const auto spacer = [&] { rows.push_back(MbSpacer()); };

    title(kBsAssets);
    subtitle(kBsCurrentFarmAssets);
    value("  Cash and checking balance       ", Both, 1, true);
    value("  Prepaid expenses & supplies     ", Both, 2, true);
    value("  Growing crops                   ", Both, 3, true);
    value("  Accounts receivable             ", Both, 4, true);
    value("  Hedging accounts                ", Both, 5, true);
    value("  Crops held for sale or feed     ", Both, 6, true);
    value("  Crops under government loan     ", Both, 7, true);
    value("  Market livestock held for sale  ", Both, 8, true);
    value("  Other current assets            ", Both, 9, true);
    value("Total current farm assets       ", Both, 10);
    spacer();
    subtitle(kBsIntermediateFarmAssets);
    value("  Breeding livestock              ", Own, 1, true);
    value("  Machinery and equipment         ", Own, 2, true);
    value("  Titled vehicles                 ", Own, 20, true);
    value("  Other intermediate assets       ", Own, 3, true);
    value("Total intermediate farm assets  ", Own, 4);
    spacer();
    subtitle(kBsLongTermFarmAssets);
    value("  Farm land                       ", Own, 5, true);
    value("  Buildings and improvements      ", Own, 6, true);
    value("  Other long-term assets          ", Own, 7, true);
    value("Total long-term farm assets     ", Own, 8);
    value("Total Farm Assets                 ", Own, 9);
    spacer();
    value("Total Nonfarm Assets              ", Own, 10);
    value("Total Assets                      ", Own, 11);
    spacer();
    if (TMbEnginePageSink::LandscapeDrawn(Engine()))
        rows.push_back(MbPageBreak());
    title(kBsLiabilities);
    subtitle(kBsCurrentFarmLiabilities);
    value("  Accrued interest                ", Both, 11, true);
    value("  Accounts payable                ", Both, 13, true);
    value("  Current notes                   ", Both, 14, true);
    value("  Government crop loans           ", Both, 15, true);
    value("  Principal due on term debt      ", Both, 16, true);
    value("Total current farm liabilities  ", Both, 17);
    spacer();
    value("Total intermediate farm liabs     ", Both, 18);
    value("Total long term farm liabilities  ", Both, 19);
    value("Total farm liabilities            ", Both, 20);
    spacer();
    value("Total nonfarm liabilities         ", Both, 21);
    if (mkt) {
        value("Total liabs excluding deferreds   ", Market, 22);
        value("Total deferred liabilities        ", Market, 12);
        value("Total liabilities                 ", Market, 13);
    } else {
        value("Total liabilities                 ", Cost, 12);
    }
    spacer();
    if (mkt && all_both) {
        value("Retained earnings               ", Cost, 13);
        value("Market valuation equity         ", Market, 23);
    }
    value("Net worth (farm and nonfarm)      ", Own, mkt ? 14 : 13);
    if (mkt)
        value("Net worth excluding deferreds     ", Market, 24);
    value("Net worth change                  ", Own, mkt ? 21 : 14, false, false, true);
    value("Percent net worth change          ", Own, 26, false, true, true);
    spacer();
    title(kBsRatioAnalysis);
    value("Current farm liabilities / assets  ", Own, 15, false, true);
    value("Intermediate farm liab. / assets ", Own, 16, false, true);
    value("Long term farm liab. / assets      ", Own, 17, false, true);
    value("Total debt to asset ratio          ", Own, 19, false, true);
    if (mkt)
        value("Debt to assets excl deferreds    ", Market, 25, false, true);
    return rows;
}
