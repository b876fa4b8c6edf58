#include "reports/marbel/enterprise/vm_mb_cp_grown_after_cc_rep_seg.h"

#include <stdexcept>

#include "core/dm_ld_set_file_client.h"
#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_texts.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"

namespace {

constexpr int kNoCoverCropColumn = 1;
constexpr int kGrownAfterColumn = 2;
constexpr int kCoverCropColumn = 3;
constexpr int kCombinedColumn = 4;

// A copy of a criteria or net-return dataset with rows of its own: marks
// and bounds set on it never reach the original.
std::unique_ptr<TClientDataSet> copyOf(TClientDataSet* source)
{
    if (!source || !source->Active())
        return nullptr;
    auto copy = std::make_unique<TClientDataSet>();
    CopyFieldDefs(source, copy.get(), true);
    copy->SetLogChanges(false);
    TClientDataSet rows;
    rows.CloneCursor(source, true);
    if (!CopyAllRecords(&rows, copy.get(), 0))
        throw std::runtime_error("the cover-crop criteria could not be copied");
    return copy;
}

// The rows 2 and 3 checked ("No" and "No Answer"), every other row (the
// "All" row and "Yes") not: the crop's enterprises neither a cover crop
// nor grown after one.
void checkSecondAndThirdRows(TClientDataSet& criteria)
{
    for (criteria.First(); !criteria.Eof(); criteria.Next()) {
        const int row = criteria.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
        criteria.Edit();
        criteria.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(row == 2 || row == 3);
        criteria.Post();
    }
}

std::unique_ptr<TClientDataSet> cloneOf(TClientDataSet* source)
{
    if (!source)
        return nullptr;
    auto clone = std::make_unique<TClientDataSet>();
    clone->CloneCursor(source, true);
    return clone;
}

} // namespace

// The working views: the combined set (column 4), the "_norm" set
// (column 1) and the views of columns 2 and 3 made over the combined rows.
struct TVmMb_Cp_GrownAfterCC_RepSeg::Views
{
    QString incNorm, genNorm, dirNorm, ovhNorm;
    CropViewTexts norm;
};

TVmMb_Cp_GrownAfterCC_RepSeg::TVmMb_Cp_GrownAfterCC_RepSeg(TVmCustomReporter* ReportParent)
    : TVmMb_Cp_Enterprise_RepSeg(ReportParent)
{
    m_pageTitle = QString::fromLatin1(kCoverCropPageTitle);
}

TVmMb_Cp_GrownAfterCC_RepSeg::~TVmMb_Cp_GrownAfterCC_RepSeg() = default;

void TVmMb_Cp_GrownAfterCC_RepSeg::calculate(Run& run)
{
    COP_Yields = {};
    bMultipleUnits = false;
    sNotEnoughFarmsMsg = QString::fromLatin1(kTooFewCoverCropFarmsNote);
    cdsSortByItems_Norm.reset();
    cdsUsedNetList_Norm.reset();
    buildUsedNetList(run);
    cdsUsedNetList_Norm = copyOf(cdsUsedNetList.get());
    makeCriteriaCopies(run);
    // No column definitions by column code: every row of a selection goes
    // to that selection's column.
    run.columnCode = 0;
    run.sortColumn = QStringLiteral("Year");
    cdsSortByItems = cloneOf(cdsUsedNetList.get());
    cdsSortByItems_Norm = cloneOf(cdsUsedNetList_Norm.get());

    Views v;
    if (!buildSelections(run, v) ||
        !sumColumn(run, kCombinedColumn, run.vGenInfo, run.vDirInfo, run.vOvhInfo, cdsUsedNetList.get()))
        return;
    // The crop's enterprises grown after a cover crop, not combined, and the
    // cover crops, of the combined groups.
    createLinkedViews(run, QStringLiteral("_base"),
                      QStringLiteral(".crophistoriccode = cp_genin.crophistoriccode and "
                                     "cp_genin.GrownAfterCoverCrop = 1 and cp_genin.CombinedWithCoverCrop = 0 and "));
    if (!sumColumn(run, kGrownAfterColumn, run.vGenInfo + QStringLiteral("_base"),
                   run.vDirInfo + QStringLiteral("_base"), run.vOvhInfo + QStringLiteral("_base"),
                   cdsUsedNetList.get()))
        return;
    createLinkedViews(run, QStringLiteral("_cover"),
                      QStringLiteral(".crophistoriccode <> cp_genin.crophistoriccode and "));
    if (!sumColumn(run, kCoverCropColumn, run.vGenInfo + QStringLiteral("_cover"),
                   run.vDirInfo + QStringLiteral("_cover"), run.vOvhInfo + QStringLiteral("_cover"),
                   cdsUsedNetList.get()))
        return;
    // The crop's enterprises without a cover crop, with net-return bounds of
    // their own farms.
    if (cdsUsedNetList_Norm && !takeNetBounds(run, v.incNorm, *cdsUsedNetList_Norm))
        return;
    createView(v.genNorm, v.norm.gen);
    createView(v.dirNorm, v.norm.dir);
    createView(v.ovhNorm, v.norm.ovh);
    if (!sumColumn(run, kNoCoverCropColumn, v.genNorm, v.dirNorm, v.ovhNorm, cdsUsedNetList_Norm.get()))
        return;

    // Production, share and value per unit only in columns 1 and 2; the
    // combined column keeps its production as the cost-of-production divisor.
    auto zero = [&](TCropValue row, int reportColumn) { sums.maininfo[row][size_t(reportColumn - 1)] = 0; };
    zero(cvYield, kCoverCropColumn);
    zero(cvValue, kCoverCropColumn);
    COP_Yields = sums.Row(cvYield);
    zero(cvYield, kCombinedColumn);
    zero(cvValue, kCombinedColumn);
}

void TVmMb_Cp_GrownAfterCC_RepSeg::makeCriteriaCopies(Run& run)
{
    m_coverCropCriteria = copyOf(run.client.RunTimeOptions().RTcdsRepOptCpCoverCrop());
    m_grownAfterCriteria = copyOf(run.client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC());
    for (TClientDataSet* criteria : {m_coverCropCriteria.get(), m_grownAfterCriteria.get()}) {
        if (criteria)
            checkSecondAndThirdRows(*criteria);
    }
}

// The query texts of both sets, the per-farm views with the combined
// set's net-return bounds, and the combined set's row views.
bool TVmMb_Cp_GrownAfterCC_RepSeg::buildSelections(Run& run, Views& v)
{
    TdmVelmorDbClient& c = run.client;
    if (cdsUsedNetList) {
        use_summ = true;
        markNetVariable(*cdsUsedNetList, run);
        markNetVariable(*cdsUsedNetList_Norm, run);
    }
    if (SomeItemsChecked(c.RunTimeOptions().RTcdsRepOptCpEntSize()))
        use_summ = true;
    v.incNorm = run.vIncAcres + QStringLiteral("_norm");
    v.genNorm = run.vGenInfo + QStringLiteral("_norm");
    v.dirNorm = run.vDirInfo + QStringLiteral("_norm");
    v.ovhNorm = run.vOvhInfo + QStringLiteral("_norm");
    CropCriteriaCds combined = CropCriteriaCds::Of(c);
    combined.CoverCropCds = nullptr;
    combined.GrownAfterCCCds = nullptr;
    CropCriteriaCds normal = CropCriteriaCds::Of(c);
    normal.CoverCropCds = m_coverCropCriteria.get();
    normal.GrownAfterCCCds = m_grownAfterCriteria.get();
    const CropViewTexts texts = viewTexts(run, combined, run.vIncAcres, QString(), nullptr);
    v.norm = viewTexts(run, normal, v.incNorm, QString(), nullptr);
    if (use_summ) {
        createView(run.vIncAcres, texts.inc);
        createView(v.incNorm, v.norm.inc);
        if (cdsUsedNetList && !takeNetBounds(run, run.vIncAcres, *cdsUsedNetList))
            return false;
    }
    createView(run.vGenInfo, texts.gen);
    createView(run.vDirInfo, texts.dir);
    createView(run.vOvhInfo, texts.ovh);
    return true;
}

// The rows of one selection into its column (never into the all-farms
// column), then its direct and overhead expense totals.  The first
// selection (column 4) clears the sums and looks up the crop's name and unit.
bool TVmMb_Cp_GrownAfterCC_RepSeg::sumColumn(Run& run, int column, const QString& genView, const QString& dirView,
                                             const QString& ovhView, TClientDataSet* netList)
{
    if (!openRows(run, QStringLiteral("select * from ") + genView + QStringLiteral(" order by HdbMainDataId, Year")))
        return false;
    if (column == kCombinedColumn) {
        sums = TCropSums{};
        loadCropNameAndUnit(run);
    }
    RowPlacement place;
    place.fixedColumn = column;
    place.allColumn = false;
    place.convert = column == kNoCoverCropColumn || column == kGrownAfterColumn;
    place.netList = netList;
    addCropRows(run, place);
    // The expense totals sum the farms the rows were summed over.
    TClientDataSet* netGroups = netList && !netList->IsEmpty() ? netList : nullptr;
    for (bool overhead : {false, true}) {
        addExpenseTotals(run, overhead, column,
                         BuildExpenseTotalsSql(overhead ? ovhView : dirView, QStringLiteral("Year"), false, QString(),
                                               netGroups, false, false, 0, 0, false, false));
    }
    return true;
}

// The row, direct and overhead views of column 2 ("_base") or 3
// ("_cover"): crop rows of the combined rows' groups that match them.
void TVmMb_Cp_GrownAfterCC_RepSeg::createLinkedViews(Run& run, const QString& tag, const QString& match)
{
    const QString s = run.vGenInfo;
    const QString q = use_summ ? QStringLiteral("totalacres, overallnet, ") : QString();
    const QString gen = s + tag;
    createView(gen,
               QStringLiteral("select ") + q + QStringLiteral("statecounty, organizationid, year, cp_genin.* from ") +
                   s + QStringLiteral(", cp_genin where ") + s + match + s +
                   QStringLiteral(".CombinedGroupGuid = cp_genin.CombinedGroupGuid"));
    for (const auto& [view, table] :
         {std::pair{run.vDirInfo, QStringLiteral("CP_Direx")}, std::pair{run.vOvhInfo, QStringLiteral("CP_Ovhex")}}) {
        createView(view + tag,
                   QStringLiteral("select ") + q + QStringLiteral("StateCounty, Year,  HdbMainDataId, ") + table +
                       QStringLiteral(".* from ") + gen + QStringLiteral(", ") + table + QStringLiteral(" where ") +
                       gen + QStringLiteral(".cp_genin_guid = ") + table + QStringLiteral(".cp_genin_guid"));
    }
}

std::vector<TMbPageRow> TVmMb_Cp_GrownAfterCC_RepSeg::PageRows() const
{
    TCropPageInfo info;
    TdmLdSetFileClient* setup = setupClient();
    info.unitName = setup ? setup->GetCropUnitName(base_unitcode) : QString();
    info.baseUnit = base_unitcode;
    info.cropCode = VmMb_ReportControls.reporthistcode;
    info.coverCropPage = true;
    info.useCopYields = true;
    info.copYields = COP_Yields;
    info.minimumFarms = VmMb_ReportControls.iMinimumFarms;
    return CropPageRows(sums, info);
}

void TVmMb_Cp_GrownAfterCC_RepSeg::PrintTo(TMbPageSink& sink)
{
    // An empty selection leaves columns unsummed: the page is not written,
    // in a batch either, rather than printed with columns silently missing.
    if (bNoDataExists) {
        if (!VmMb_DoingBatchReps)
            addNote(QString::fromLatin1(kNoDataNote));
        return;
    }
    TReportControlData& rc = VmMb_ReportControls;
    rc.showaveragecol = false;
    Reporter()->Engine().sEnterpriseDesc = EnterpriseTitle() + QString::fromLatin1(kCoverCropTitleSuffix);
    // Only the combined column decides whether the page is printed.
    const int totalColumns = sums.numfarms[size_t(kCombinedColumn - 1)] >= rc.iMinimumFarms ? 4 : 0;
    if (totalColumns == 0 || abort) {
        if (!VmMb_DoingBatchReps)
            addNote(sNotEnoughFarmsMsg);
        abort = true;
    } else {
        TMbPageStart start;
        start.title = QString::fromLatin1(kCoverCropPageTitle);
        start.totalColumns = totalColumns;
        start.headerType = htCoverCp;
        start.lineCount = CropPageLineCount(sums, true);
        start.definitions = cdsSortByItems.get();
        writePage(sink, start, 0);
    }
    VelmorClient().FCurrRepFinishedOk = true;
}
