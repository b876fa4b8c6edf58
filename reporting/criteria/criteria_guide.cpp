/*
 * Decides which criteria pages an option host shows, in what order and under which captions.
 * CriteriaGuidePages chooses by report family first and by report type second, because one type
 * code can stand for different reports in different families. The helpers for grids, benchmarks
 * and the Marbel family return an empty list for a type they do not name.
 */
#include "reporting/criteria/criteria_guide.h"

#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_texts.h"
#include "reporting/criteria/frm_rep_opts_cp_criteria.h"
#include "reporting/criteria/frm_rep_opts_data_source.h"
#include "reporting/criteria/frm_rep_opts_ent_criteria.h"
#include "reporting/criteria/frm_rep_opts_fm_criteria.h"
#include "reporting/criteria/frm_rep_opts_lv_criteria.h"

using namespace CriteriaTexts;
namespace T = ReportTypeCode;

namespace {
CriteriaGuidePage clientCriteria(TFormClass form)
{
    return {kGuideClientCriteria, form};
}

CriteriaGuidePage dataSource()
{
    return {kGuideDataSource, FormClass<TfrmRepOpts_DataSource>()};
}

// Only the farm grid depends on ThisIsVelmor: when it is false, the data-source page comes ahead
// of the farm criteria. The other named types get a single page.
std::vector<CriteriaGuidePage> gridPages(int ReportType, bool ThisIsVelmor)
{
    switch (ReportType) {
    case T::GridFarm:
        if (!ThisIsVelmor)
            return {dataSource(), clientCriteria(FormClass<TfrmRepOpts_FmCriteria>())};
        return {clientCriteria(FormClass<TfrmRepOpts_FmCriteria>())};
    case T::GridCropPrices:
    case T::GridFeedFed:
        return {clientCriteria(FormClass<TfrmRepOpts_FmCriteria>())};
    case T::GridCrop:
        return {clientCriteria(FormClass<TfrmRepOpts_CpCriteria>())};
    case T::GridLivestock:
        return {clientCriteria(FormClass<TfrmRepOpts_LvCriteria>())};
    case T::GridValueAdded:
        return {clientCriteria(FormClass<TfrmRepOpts_VaCriteria>())};
    case T::GridMarketChannel:
        return {clientCriteria(FormClass<TfrmRepOpts_McCriteria>())};
    }
    return {};
}

std::vector<CriteriaGuidePage> benchmarkPages(int ReportType)
{
    switch (ReportType) {
    case T::BenchmarkFarm:
    case T::BenchmarkFarmDefinition:
        return {clientCriteria(FormClass<TfrmRepOpts_FmCriteria>())};
    case T::BenchmarkCrop:
        return {clientCriteria(FormClass<TfrmRepOpts_CpCriteria>())};
    case T::BenchmarkLivestock:
        return {clientCriteria(FormClass<TfrmRepOpts_LvCriteria>())};
    }
    return {};
}

// Each page has a caption of its own here, where the other families share the client criteria
// caption.
std::vector<CriteriaGuidePage> marbelPages(int ReportType)
{
    switch (ReportType) {
    case T::Farm:
        return {{kGuideFarmCriteria, FormClass<TfrmRepOpts_FmCriteria>()}};
    case T::Crop:
        return {{kGuideCropCriteria, FormClass<TfrmRepOpts_CpCriteria>()}};
    case T::Livestock:
        return {{kGuideLivestockCriteria, FormClass<TfrmRepOpts_LvCriteria>()}};
    }
    return {};
}
} // namespace

std::vector<CriteriaGuidePage> CriteriaGuidePages(ReportFamily Family, int ReportType, bool ThisIsVelmor)
{
    // Shared by the stress and summary branches; the other families build their pages in the
    // helpers.
    const CriteriaGuidePage farm = clientCriteria(FormClass<TfrmRepOpts_FmCriteria>());
    switch (Family) {
    case ReportFamily::Benchmark:
        return benchmarkPages(ReportType);
    case ReportFamily::Grid:
        return gridPages(ReportType, ThisIsVelmor);
    case ReportFamily::Stress:
        // The commercial and industrial stress report shows the farm page alone. Any other type
        // code in this family gets the data source first and then the farm page, so an unknown
        // code does not give an empty list here.
        if (ReportType == T::StressCnI)
            return {farm};
        return {dataSource(), farm};
    case ReportFamily::Summary:
        if (ReportType == T::SummaryCnI)
            return {farm};
        return {dataSource(), farm};
    case ReportFamily::Marbel:
        return marbelPages(ReportType);
    }
    // Reached only by a Family value outside the enumerators, since each case above returns.
    return {};
}
