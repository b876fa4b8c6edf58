/*
 * Holds the check lists of the criteria pages as tables and answers what a list shows for a given
 * report type. Small builders supply the specs that recur from page to page, and each table is
 * built on its first call and then shared by reference. ListDataSet, ListCaption and ListWidth
 * choose between the normal values and the cni ones. Callers should go through them instead of
 * reading the spec's members directly, or the borrower reports would show the ordinary lists and
 * captions.
 */
#include "reporting/criteria/criteria_lists.h"

#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_texts.h"

namespace {
using namespace CriteriaTexts;
using C = VelmorDbRunTimeOptions;

// These are field names in the datasets, not display texts; the captions come from CriteriaTexts.
const QString kDescription = QStringLiteral("Description");
const QString kAnalystName = QStringLiteral("AnalystName");
const QString kFullName = QStringLiteral("FullName");

// The values follow the member order of CriteriaListSpec. The cni members are left at their
// defaults, so the borrower reports show this list unchanged. AllKeepingRow brings the cursor back
// to the changed row after the "All" rule has run.
CriteriaListSpec analysts()
{
    return {"TDressAnalyst",          kTabAnalysts,           kColAnalysts, kAnalystName, 25,
            CheckRule::AllKeepingRow, &C::RTcdsRepOptAnalysts};
}

CriteriaListSpec summaryGroups()
{
    return {"TDressSummGrp",          kTabSummaryGroup,     kColSummaryGroups, kDescription, 75,
            CheckRule::AllKeepingRow, &C::RTcdsRepOptGroups};
}

// Only the width differs between pages: 10 on the farm page and 40 on the others.
CriteriaListSpec years(int width)
{
    return {"TDressYears", kTabYears, kColYear, kDescription, width, CheckRule::All, &C::RTcdsRepOptYears};
}

CriteriaListSpec profit(ClientDataSetMember dataSet)
{
    return {"TDressProfit", kTabProfitability, kColProfitabilityGroup, kDescription, 40, CheckRule::All, dataSet};
}

CriteriaListSpec entSize(ClientDataSetMember dataSet)
{
    return {"TDressEntSize", kTabEnterpriseSize, kColEnterpriseSize, kDescription, 40, CheckRule::All, dataSet};
}

// MarkOnly does more than name a rule. HasIncludeExclude tests for it, so it also gives the list
// its Include and Exclude columns and makes FarmDefaultItems clear the list as a special sort.
CriteriaListSpec specialSorts(const char* dresser, ClientDataSetMember dataSet, int width)
{
    return {dresser, kTabSpecialSorts, kColSpecialSortItems, kFullName, width, CheckRule::MarkOnly, dataSet};
}

CriteriaListSpec cropList(const char* dresser, const QString& tab, const QString& caption, ClientDataSetMember dataSet)
{
    return {dresser, tab, caption, kDescription, 40, CheckRule::All, dataSet};
}
} // namespace

const std::vector<CriteriaListSpec>& FarmCriteriaLists()
{
    // The lambda runs once, on the first call, and allows a spec to be adjusted before it is
    // stored.
    static const std::vector<CriteriaListSpec> lists = [] {
        std::vector<CriteriaListSpec> l;
        l.push_back(years(10));
        // The values after the rule are the ordinary dataset, then the borrower dataset, caption
        // and width. Types 10 and 46 therefore show RTcdsRepOptBusType at width 60, and other
        // types show RTcdsRepOptFmType at width 30.
        l.push_back({"TDressFarmType", kTabFarmType, kColTypeOfFarm, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmType, &C::RTcdsRepOptBusType, kColTypeOfBusiness, 60});
        l.push_back({"TDressCropAcres", kTabCropAcres, kColTotalCropAcres, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmAcres});
        // The nullptr keeps the same dataset for the borrower reports and has to be written out,
        // because cniCaption comes after cniDataSet in the struct.
        l.push_back({"TDressGrossInc", kTabGrossIncome, kColGrossIncome, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmGross, nullptr, kColNetSales});
        // Starts from the common profitability spec, narrows it from 40 to 30 and adds the
        // borrower dataset. The caption stays the same for both kinds of report.
        CriteriaListSpec farmProfit = profit(&C::RTcdsRepOptFmNetRet);
        farmProfit.width = 30;
        farmProfit.cniDataSet = &C::RTcdsRepOptCNI_NetRet;
        l.push_back(farmProfit);
        l.push_back({"TDressTotAsset", kTabTotalAssets, kColTotalFarmAssets, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmAsset, nullptr, kColTotalAssets});
        l.push_back({"TDressDebttoAsset", kTabDtoA, kColDebtToAsset, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmDtoA, &C::RTcdsRepOptCnI_DtoE, kColDebtToEquity});
        l.push_back({"TDressAgeOfOper", kTabAgeOfOperator, kColAgeOfOperator, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmAge});
        l.push_back({"TDressYrsFarm", kTabYearsFarming, kColYearsFarming, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmYrsFm});
        l.push_back({"TDressFmBusType", kTabBusinessType, kColTypeOfBusiness, kDescription, 30, CheckRule::All,
                     &C::RTcdsRepOptFmBusType});
        l.push_back(specialSorts("TDressSpecialSorts", &C::RTcdsRepOptFmSpSorts, 30));
        l.push_back(summaryGroups());
        l.push_back(analysts());
        l.push_back({"TDressBranches", kTabBranches, kColBranches, kDescription, 75, CheckRule::AllKeepingRow,
                     &C::RTcdsRepOptBranchInfo});
        return l;
    }();
    return lists;
}

const std::vector<CriteriaListSpec>& CropCriteriaLists()
{
    // No entry here sets a cni member, so the dataset, caption and width do not depend on the
    // report type.
    static const std::vector<CriteriaListSpec> lists = {
        years(40),
        cropList("TDressTenure", kTabTenureType, kColCropTenureType, &C::RTcdsRepOptCpTenure),
        profit(&C::RTcdsRepOptCpNetRet),
        cropList("TDressPractice", kTabFarmingPractice, kColFarmingPractice, &C::RTcdsRepOptCpPractice),
        entSize(&C::RTcdsRepOptCpEntSize),
        cropList("TDressTillage", kTabTillageSystem, kColTillageSystem, &C::RTcdsRepOptCpTillage),
        cropList("TDressRowWidth", kTabRowWidth, kColRowWidth, &C::RTcdsRepOptCpRowWidth),
        cropList("TDressGMOtech", kTabGmoTechnology, kColGmoTechnology, &C::RTcdsRepOptCpGMOtech),
        cropList("TDressOrganic", kTabOrganicTransition, kColOrganicTransition, &C::RTcdsRepOptCpOrgTran),
        cropList("TDressManure", kTabManure, kColManure, &C::RTcdsRepOptCpManure),
        cropList("TDressCoverCrop", kTabCoverCrop, kColCoverCrop, &C::RTcdsRepOptCpCoverCrop),
        cropList("TDressGrownAfterCC", kTabGrownAfterCoverCrop, kColGrownAfterCoverCrop, &C::RTcdsRepOptCpGrownAfterCC),
        specialSorts("TDressSpSorts", &C::RTcdsRepOptCpSpSorts, 40),
        analysts(),
        summaryGroups(),
    };
    return lists;
}

const std::vector<CriteriaListSpec>& LivestockCriteriaLists()
{
    // Two lists follow rules of their own: ReportingUnit can make two units exclude each other,
    // and Shared marks a row again when none is left marked.
    static const std::vector<CriteriaListSpec> lists = {
        years(40),
        {"TDressRepUnit", kTabLivestockUnit, kColReportUnit, kDescription, 40, CheckRule::ReportingUnit,
         &C::RTcdsRepOptLvRepUnit},
        profit(&C::RTcdsRepOptLvNetRet),
        entSize(&C::RTcdsRepOptLvEntSize),
        {"TDressGender", kTabGender, kColGender, kDescription, 40, CheckRule::All, &C::RTcdsRepOptLvGender},
        {"TDressShared", kTabShared, kColShared, kDescription, 40, CheckRule::Shared, &C::RTcdsRepOptLvShared},
        specialSorts("TDressSpSorts", &C::RTcdsRepOptLvSpSorts, 40),
        analysts(),
        summaryGroups(),
    };
    return lists;
}

const std::vector<CriteriaListSpec>& EnterpriseGridCriteriaLists()
{
    static const std::vector<CriteriaListSpec> lists = {
        years(40), profit(&C::RTcdsRepOptLvNetRet), entSize(&C::RTcdsRepOptLvEntSize), analysts(), summaryGroups(),
    };
    return lists;
}

bool IsCommercialBorrowerReport(int ReportType)
{
    return ReportType == ReportTypeCode::SummaryCnI || ReportType == ReportTypeCode::StressCnI;
}

TClientDataSet* ListDataSet(const CriteriaListSpec& Spec, TdmVelmorDbClient& Client, int ReportType)
{
    // Both conditions must hold, so a list without a borrower dataset falls through to its
    // ordinary one. The spec stores only a member pointer; the dataset itself is fetched from this
    // client's run-time options on each call.
    if (Spec.cniDataSet && IsCommercialBorrowerReport(ReportType))
        return (Client.RunTimeOptions().*Spec.cniDataSet)();
    return (Client.RunTimeOptions().*Spec.dataSet)();
}

QString ListCaption(const CriteriaListSpec& Spec, int ReportType)
{
    // An empty cniCaption means no change. For type 10 the gross income list reads kColNetSales,
    // while the crop acres list keeps kColTotalCropAcres.
    return !Spec.cniCaption.isEmpty() && IsCommercialBorrowerReport(ReportType) ? Spec.cniCaption : Spec.caption;
}

int ListWidth(const CriteriaListSpec& Spec, int ReportType)
{
    // For type 46 the farm type list is 60 wide, while the total assets list, whose cniWidth is 0,
    // stays at 30.
    return Spec.cniWidth > 0 && IsCommercialBorrowerReport(ReportType) ? Spec.cniWidth : Spec.width;
}

bool HasIncludeExclude(const CriteriaListSpec& Spec)
{
    return Spec.rule == CheckRule::MarkOnly;
}
