// The words the report criteria pages show, in one place so that the pages,
// their rules and the tests use the same texts.  Tab captions are also the
// keys by which the tab layouts name a tab (a tab keeps its key when its
// caption changes).  Texts marked "translated" pass through LdTranslate
// before they are shown.
#pragma once

#include <QString>
#include <QStringList>

namespace CriteriaTexts {
// ---- tab captions (keys)
inline const QString kTabYears = QStringLiteral("Years");
// One letter apart from kTabYears, but a different tab: the report-type rules show one of the two
// and hide the other, so a swapped constant gives the page the wrong way to choose years.
inline const QString kTabYear = QStringLiteral("Year");
inline const QString kTabCostMarket = QStringLiteral("Cost/Market");
// Remains the key while the commercial borrower reports caption the tab "Business Type"; showing,
// hiding and renaming still go through this constant.
inline const QString kTabFarmType = QStringLiteral("Farm Type");
inline const QString kTabCropAcres = QStringLiteral("Crop Acres");
inline const QString kTabGrossIncome = QStringLiteral("Gross Income");
// The grid reports hide this tab and the benchmarks show it, on each page that has rules for them.
inline const QString kTabProfitability = QStringLiteral("Profitability");
inline const QString kTabTotalAssets = QStringLiteral("Total Assets");
// Also a key that outlives its caption: the edition step on the farm page writes this text back
// before a report type may turn it into kTabCnIDtoE.
inline const QString kTabDtoA = QStringLiteral("D to A Ratio");
inline const QString kTabAgeOfOperator = QStringLiteral("Age of Operator");
inline const QString kTabYearsFarming = QStringLiteral("Years Farming");
inline const QString kTabBusinessType = QStringLiteral("Business Type");
inline const QString kTabSpecialSorts = QStringLiteral("Sepcial Sorts");
// Outside Velmor the farm page hides this tab, but the enterprise edition step does not; there
// only Analysts goes.
inline const QString kTabSummaryGroup = QStringLiteral("Summary Group");
inline const QString kTabAnalysts = QStringLiteral("Analysts");
// Exists on the farm page alone, and is the one tab Velmor hides there.
inline const QString kTabBranches = QStringLiteral("Branches");
// Belongs to reports on a single enterprise: the crop and livestock grids and benchmarks show it,
// the plain crop and livestock reports hide it.
inline const QString kTabEnterprise = QStringLiteral("Enterprise");
inline const QString kTabTenureType = QStringLiteral("Tenure Type");
inline const QString kTabFarmingPractice = QStringLiteral("Farming Practice");
inline const QString kTabEnterpriseSize = QStringLiteral("Enterprise Size");
inline const QString kTabTillageSystem = QStringLiteral("Tillage System");
inline const QString kTabRowWidth = QStringLiteral("Row Width");
inline const QString kTabGmoTechnology = QStringLiteral("GMO Technology");
inline const QString kTabOrganicTransition = QStringLiteral("Organic Transition");
inline const QString kTabManure = QStringLiteral("Manure");
inline const QString kTabCoverCrop = QStringLiteral("Cover Crop");
inline const QString kTabGrownAfterCoverCrop = QStringLiteral("Grown after Cover Crop");
// Only the plain crop report shows this tab; the crop grid and benchmark both hide it.
inline const QString kTabPreviousCrop = QStringLiteral("Previous Crop");
inline const QString kTabLivestockUnit = QStringLiteral("Livestock Unit");
inline const QString kTabGender = QStringLiteral("Gender");
inline const QString kTabShared = QStringLiteral("Shared");

// Captions the commercial and industrial borrower reports give three tabs
// of the farm page.
inline const QString kTabCnIBusinessType = QStringLiteral("Business Type");
// A caption only, not a key. Passing it to Show or Hide changes nothing, because the tab is still
// found under kTabGrossIncome.
inline const QString kTabCnINetSales = QStringLiteral("Net Sales");
inline const QString kTabCnIDtoE = QStringLiteral("D to E Ratio");

// ---- list columns
inline const QString kColInclude = QStringLiteral("Include");
inline const QString kColExclude = QStringLiteral("Exclude");
// Column headings are separate constants even where the words equal a tab's, so a heading can be
// reworded without changing the key of a tab.
inline const QString kColYear = QStringLiteral("Year");
inline const QString kColTypeOfFarm = QStringLiteral("Type of Farm");
inline const QString kColTypeOfBusiness = QStringLiteral("Type of Business");
inline const QString kColTotalCropAcres = QStringLiteral("Total Crop Acres");
inline const QString kColGrossIncome = QStringLiteral("Gross Income");
inline const QString kColNetSales = QStringLiteral("Net Sales");
inline const QString kColProfitabilityGroup = QStringLiteral("Profitability Group");
inline const QString kColTotalFarmAssets = QStringLiteral("Total Farm Assets");
inline const QString kColTotalAssets = QStringLiteral("Total Assets");
inline const QString kColDebtToAsset = QStringLiteral("Debt to Asset Ratio");
inline const QString kColDebtToEquity = QStringLiteral("Debt to Equity Ratio");
inline const QString kColAgeOfOperator = QStringLiteral("Age of Operator");
inline const QString kColYearsFarming = QStringLiteral("Number of Years Farming");
inline const QString kColSpecialSortItems = QStringLiteral("Special Sort Items");
inline const QString kColSummaryGroups = QStringLiteral("Summary Group(s) to include");
inline const QString kColAnalysts = QStringLiteral("Analyst(s) to include");
inline const QString kColBranches = QStringLiteral("Branch(es) to include");
inline const QString kColCropTenureType = QStringLiteral("Crop Tenure Type");
inline const QString kColFarmingPractice = QStringLiteral("Farming Practice");
inline const QString kColEnterpriseSize = QStringLiteral("Enterprise Size");
inline const QString kColTillageSystem = QStringLiteral("Tillage System");
inline const QString kColRowWidth = QStringLiteral("Row Width");
inline const QString kColGmoTechnology = QStringLiteral("GMO Technology");
inline const QString kColOrganicTransition = QStringLiteral("Organic Transition");
inline const QString kColManure = QStringLiteral("Manure");
inline const QString kColCoverCrop = QStringLiteral("Cover Crop");
// Written with a capital A in "After", unlike kTabGrownAfterCoverCrop. Keys are compared with
// case, so this heading cannot stand in for the tab's key.
inline const QString kColGrownAfterCoverCrop = QStringLiteral("Grown After Cover Crop");
inline const QString kColReportUnit = QStringLiteral("Report Unit");
inline const QString kColGender = QStringLiteral("Gender");
inline const QString kColShared = QStringLiteral("Shared");

// ---- controls
inline const QString kDefaultItems = QStringLiteral("Default Items");
inline const QString kCostMarketCaption = QStringLiteral("Output based on assets valued at:");
inline const QString kMarket = QStringLiteral("Market");
inline const QString kCost = QStringLiteral("Cost");
// A valuation choice: the count row's description, this, its count and
// kInstances.
inline const QString kCountSeparator = QStringLiteral(" - ");
// The leading space is part of the text. With the separator above, a row described as Cost with a
// count of 12 reads "Cost - 12 Instances".
inline const QString kInstances = QStringLiteral(" Instances");
inline const QString kGroupTenure = QStringLiteral("Group selected tenure to create one report.");
// The previous-crop note below quotes these words to the user, so a change here has to be made
// there too.
inline const QString kNoneSelected = QStringLiteral("None Selected");
// One entry is one line of the note; the crop page joins the eight with line breaks, and the empty
// entry becomes the blank line between the two paragraphs. Longer wording needs new entries rather
// than longer ones if the lines are to stay even.
inline const QStringList kPreviousCropNote = {
    QStringLiteral("By selecting a crop here, you are saying you only want enterprises"),
    QStringLiteral("that have your selection as the previous crop.  For example, if you"),
    QStringLiteral("only want to see corn produced on fields that were corn the previous"),
    QStringLiteral("year, select corn here."),
    QString(),
    QStringLiteral("If you selected \"Previous Crop\" as your report columns then we "),
    QStringLiteral("recommend leaving this as \"None Selected\".  That way you can "),
    QStringLiteral("compare Corn on Corn, Corn on Soybeans, etc. in the same report."),
};
inline const QString kSourceOfData = QStringLiteral("Source Of Data");

// ---- messages
inline const QString kSelectLivestockUnit = QStringLiteral("NOTE: You must select a Livestock Unit"); // translated

// ---- guide captions of the report hosts
inline const QString kGuideClientCriteria = QStringLiteral("Client Criteria");
// The guide captions name whole criteria pages, not tabs within a page. No tab layout has them as
// keys, so SetActive would ignore them.
inline const QString kGuideDataSource = QStringLiteral("Data Source");
inline const QString kGuideFarmCriteria = QStringLiteral("Farm Criteria");
inline const QString kGuideCropCriteria = QStringLiteral("Crop Criteria");
inline const QString kGuideLivestockCriteria = QStringLiteral("Livestock Criteria");
} // namespace CriteriaTexts
