/*
 * Decides which criteria tabs a page shows, what they are called and which one opens, purely as
 * data and without touching a widget. Each page starts from a fresh TabLayout with its tabs in
 * order; edition steps and report-type steps then change it, the latter by looking up a TabRule in
 * a static table and running it through ApplyTabRule. Steps work on the result of the step before,
 * so where two name the same tab the later one wins. On the farm page the edition step has to come
 * first, because it resets captions that a report type may then replace.
 */
#include "reporting/criteria/criteria_tabs.h"

#include <algorithm>

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_texts.h"

using namespace CriteriaTexts;

// Key and caption start out equal. The list of tabs is not resized after this, which keeps the
// pointers that find returns valid as long as the layout itself.
TabLayout::TabLayout(const QStringList& keys)
{
    for (const QString& key : keys)
        m_tabs.push_back({key, key, true});
}

// Matches the key exactly, including case, never the caption, so a renamed tab is still found. The
// setters ignore the nullptr of an unknown key, which lets a rule name a tab the page lacks.
TabState* TabLayout::find(const QString& key)
{
    const auto it = std::find_if(m_tabs.begin(), m_tabs.end(), [&key](const TabState& t) { return t.key == key; });
    return it == m_tabs.end() ? nullptr : &*it;
}

const TabState* TabLayout::find(const QString& key) const
{
    // The cast only reuses the search above, which changes nothing; the result goes back to the
    // caller as a pointer to const.
    return const_cast<TabLayout*>(this)->find(key);
}

void TabLayout::Show(const QString& key)
{
    if (TabState* tab = find(key))
        tab->shown = true;
}

// Hiding the active tab does not move m_active; the caller has to follow up with SetActive, as
// ApplyTabRule does.
void TabLayout::Hide(const QString& key)
{
    if (TabState* tab = find(key))
        tab->shown = false;
}

void TabLayout::SetCaption(const QString& key, const QString& caption)
{
    if (TabState* tab = find(key))
        tab->caption = caption;
}

// An unknown key keeps the previous choice. Neither branch looks at the shown flag, so a rule must
// name a tab it also leaves visible.
void TabLayout::SetActive(const QString& key)
{
    if (key.isEmpty())
        m_active = m_tabs.empty() ? QString() : m_tabs.front().key;
    else if (find(key))
        m_active = key;
}

bool TabLayout::IsShown(const QString& key) const
{
    const TabState* tab = find(key);
    return tab && tab->shown;
}

QString TabLayout::Caption(const QString& key) const
{
    const TabState* tab = find(key);
    return tab ? tab->caption : QString();
}

QStringList TabLayout::ShownCaptions() const
{
    QStringList captions;
    for (const TabState& tab : m_tabs) {
        if (tab.shown)
            captions << tab.caption;
    }
    return captions;
}

// The order matters: a key listed both as shown and as hidden ends up hidden. The active tab is
// set in every case, so a rule with an empty active key opens the first tab of the page.
void ApplyTabRule(TabLayout& Tabs, const TabRule& Rule)
{
    for (const QString& key : Rule.shown)
        Tabs.Show(key);
    for (const QString& key : Rule.hidden)
        Tabs.Hide(key);
    for (const auto& [key, caption] : Rule.captions)
        Tabs.SetCaption(key, caption);
    Tabs.SetActive(Rule.active);
}

namespace {

// The first row that lists the type wins, so a type belongs in one row only. The result points
// into the caller's table, which must therefore outlive it; the tables here are static for that
// reason.
const TabRule* ruleFor(const std::vector<TabRule>& rules, int ReportType)
{
    for (const TabRule& rule : rules) {
        if (std::find(rule.reportTypes.begin(), rule.reportTypes.end(), ReportType) != rule.reportTypes.end())
            return &rule;
    }
    return nullptr;
}

namespace T = ReportTypeCode;

// The farm page by report type.  The whole-farm benchmark definition (29)
// runs like the whole-farm benchmark and gets its layout.
const std::vector<TabRule>& farmRules()
{
    // For the crop price and feed grids this hides every list but Year and Branches. Velmor, which
    // has already lost Branches, is left with Year alone.
    static const std::vector<TabRule> rules = {
        {{T::Farm}, {kTabYears, kTabProfitability}, {kTabYear, kTabCostMarket}, {}, kTabYears},
        {{T::SummaryCnI, T::StressCnI},
         {kTabYear, kTabCostMarket, kTabProfitability},
         {kTabYears},
         {{kTabFarmType, kTabCnIBusinessType}, {kTabGrossIncome, kTabCnINetSales}, {kTabDtoA, kTabCnIDtoE}},
         kTabYear},
        {{T::GridFarm}, {kTabYear}, {kTabYears, kTabCostMarket, kTabProfitability}, {}, kTabYear},
        {{T::GridCropPrices, T::GridFeedFed},
         {kTabYear},
         {kTabYears, kTabCostMarket, kTabFarmType, kTabCropAcres, kTabGrossIncome, kTabProfitability, kTabTotalAssets,
          kTabDtoA, kTabAgeOfOperator, kTabYearsFarming, kTabBusinessType, kTabSpecialSorts, kTabAnalysts,
          kTabSummaryGroup},
         {},
         kTabYear},
        {{T::BenchmarkFarm, T::BenchmarkFarmDefinition, T::StressFarm},
         {kTabYear, kTabProfitability},
         {kTabYears, kTabCostMarket},
         {},
         kTabYear},
    };
    return rules;
}

} // namespace

// ---- farm page

TabLayout FarmCriteriaTabs()
{
    return TabLayout({kTabYears, kTabYear, kTabCostMarket, kTabFarmType, kTabCropAcres, kTabGrossIncome,
                      kTabProfitability, kTabTotalAssets, kTabDtoA, kTabAgeOfOperator, kTabYearsFarming,
                      kTabBusinessType, kTabSpecialSorts, kTabSummaryGroup, kTabAnalysts, kTabBranches});
}

// Of the 16 farm tabs Velmor keeps 15 and the other edition 8. The report-type step may show a
// hidden one again: the commercial borrower rule brings back Cost/Market in both editions.
void ApplyFarmEditionStep(TabLayout& Tabs, bool ThisIsVelmor)
{
    if (ThisIsVelmor) {
        Tabs.Hide(kTabBranches);
    } else {
        for (const QString& key : {kTabCostMarket, kTabCropAcres, kTabAgeOfOperator, kTabYearsFarming, kTabBusinessType,
                                   kTabSpecialSorts, kTabAnalysts, kTabSummaryGroup})
            Tabs.Hide(key);
    }
    for (const QString& key : {kTabFarmType, kTabGrossIncome, kTabDtoA})
        Tabs.SetCaption(key, key);
}

void ApplyFarmReportTypeStep(TabLayout& Tabs, int ReportType)
{
    // A type without a row keeps both Years and Year visible, since no rule chooses between them.
    if (const TabRule* rule = ruleFor(farmRules(), ReportType))
        ApplyTabRule(Tabs, *rule);
    else
        Tabs.SetActive(QString());
}

// ---- crop page

TabLayout CropCriteriaTabs()
{
    return TabLayout({kTabYears, kTabYear, kTabEnterprise, kTabTenureType, kTabFarmingPractice, kTabProfitability,
                      kTabEnterpriseSize, kTabTillageSystem, kTabRowWidth, kTabGmoTechnology, kTabOrganicTransition,
                      kTabManure, kTabCoverCrop, kTabGrownAfterCoverCrop, kTabPreviousCrop, kTabSpecialSorts,
                      kTabSummaryGroup, kTabAnalysts});
}

std::optional<GroupTenureBox> ApplyCropReportTypeStep(TabLayout& Tabs, int ReportType)
{
    static const std::vector<TabRule> rules = {
        {{T::Crop},
         {kTabYears, kTabProfitability, kTabEnterpriseSize, kTabPreviousCrop},
         {kTabYear, kTabEnterprise},
         {},
         kTabYears},
        {{T::GridCrop},
         {kTabYear, kTabEnterprise},
         {kTabYears, kTabProfitability, kTabEnterpriseSize, kTabPreviousCrop},
         {},
         kTabYear},
        {{T::BenchmarkCrop},
         {kTabYear, kTabProfitability, kTabEnterpriseSize, kTabEnterprise},
         {kTabYears, kTabPreviousCrop},
         {},
         kTabYear},
    };
    const TabRule* rule = ruleFor(rules, ReportType);
    if (!rule)
        return std::nullopt;
    ApplyTabRule(Tabs, *rule);
    // The plain crop report lets the user decide; the grid and the benchmark, the other types with
    // a row, get a box that is checked and locked.
    if (ReportType == T::Crop)
        return GroupTenureBox{true, false};
    return GroupTenureBox{false, true};
}

// ---- livestock page

TabLayout LivestockCriteriaTabs()
{
    return TabLayout({kTabYears, kTabYear, kTabEnterprise, kTabLivestockUnit, kTabProfitability, kTabEnterpriseSize,
                      kTabGender, kTabShared, kTabSpecialSorts, kTabSummaryGroup, kTabAnalysts});
}

void ApplyLivestockReportTypeStep(TabLayout& Tabs, int ReportType)
{
    static const std::vector<TabRule> rules = {
        {{T::Livestock}, {kTabYears, kTabProfitability, kTabEnterpriseSize}, {kTabYear, kTabEnterprise}, {}, kTabYears},
        {{T::GridLivestock},
         {kTabYear, kTabEnterprise},
         {kTabYears, kTabProfitability, kTabEnterpriseSize},
         {},
         kTabYear},
        {{T::BenchmarkLivestock},
         {kTabYear, kTabProfitability, kTabEnterpriseSize, kTabEnterprise},
         {kTabYears},
         {},
         kTabYear},
    };
    // Unlike on the farm page, a type without a row leaves the active tab unset as well.
    if (const TabRule* rule = ruleFor(rules, ReportType))
        ApplyTabRule(Tabs, *rule);
}

// ---- market-channel and value-added pages

TabLayout EnterpriseGridCriteriaTabs()
{
    return TabLayout(
        {kTabYears, kTabYear, kTabEnterprise, kTabProfitability, kTabEnterpriseSize, kTabSummaryGroup, kTabAnalysts});
}

void ApplyEnterpriseGridStep(TabLayout& Tabs)
{
    // The rule's list of report types is empty because it is applied directly; ruleFor could never
    // select it.
    ApplyTabRule(Tabs,
                 {{}, {kTabYear, kTabEnterprise}, {kTabYears, kTabProfitability, kTabEnterpriseSize}, {}, kTabYear});
}

void ApplyEnterpriseEditionStep(TabLayout& Tabs, bool ThisIsVelmor)
{
    if (!ThisIsVelmor)
        Tabs.Hide(kTabAnalysts);
}
