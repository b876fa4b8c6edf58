/*
 * Calculates and prints the page for one livestock enterprise in two stages that share the member
 * sums. The calculation names the enterprise, creates working views for this run, adds the
 * enterprise rows into their columns and then totals direct, overhead and feed expenses by query.
 * Printing works on those sums: it derives the per-unit figures, names the items, folds and lumps
 * small ones to fit the page, and sends finished rows to a sink. DoInternalCalculations must
 * therefore come before Print, and the printing steps change the sums in place. Run holds what one
 * calculation needs and is gone when it ends, while the column definitions and the net-return list
 * stay in members.
 */
#include "reports/marbel/enterprise/vm_mb_lv_enterprise_rep_seg.h"

#include <exception>
#include <stdexcept>

#include "core/dm_ld_set_file_client.h"
#include "core/general_utilities.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/sql/percentile_values.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_columns.h"
#include "reports/marbel/enterprise/enterprise_texts.h"
#include "reports/marbel/enterprise/lvst_titles.h"
#include "reports/marbel/enterprise/vm_lvst_expr_helper.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/mb_column_placement.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"

namespace {

constexpr int kLvstReportKind = 3;
// Lines counted for the page whatever the data holds; lumpItems adds the named expense items, the
// feeds and the other-output rows to it.
constexpr int kLvstBaseLines = 41;
// The count must be below this for lumping to stop, so 74 lines fit and 75 cause another pass.
constexpr int kPageLineLimit = 75;
// With steps of 0.001 between passes, 51 passes take the first lumping threshold from 0.010 to
// 0.060 and the second from 0.005 to 0.055.
constexpr int kLumpPasses = 51;
// The column placement, the expense lists and the other-information rows
// number the report columns from 1; this is the all-farms column there.
constexpr int kAllFarmsReportColumn = kAllFarmsColumn + 1;

// Ties a column code to the view field its columns select on and to the option dataset that
// defines them.
struct LvstColumnKind
{
    int code;
    const char* field;
    // True where the field has to be requested by name for the detail views, because the expense
    // totals filter on it there.
    bool extra;
    // A pointer to the option getter, called later on the client's run-time options, so the table
    // itself can stay constant.
    TClientDataSet* (VelmorDbRunTimeOptions::*source)() const;
};

// Both year codes use the same field and dataset. A code missing here leaves Run::kind null: no
// column definitions are then made, and the expense totals fall back to the Year field.
const LvstColumnKind kColumnKinds[] = {
    {kColYears, "Year", false, &VelmorDbRunTimeOptions::RTcdsRepOptYears},
    {kColYearsReversed, "Year", false, &VelmorDbRunTimeOptions::RTcdsRepOptYears},
    {kColStateCounty, "StateCounty", false, &VelmorDbRunTimeOptions::RTcdsRepOptStCnty},
    {kColLvstNetReturn, "OverallNet", false, &VelmorDbRunTimeOptions::RTcdsRepOptLvNetRet},
    {kColLvstEntSize, "TotalSize", false, &VelmorDbRunTimeOptions::RTcdsRepOptLvEntSize},
    {kColLvstGender, "GenderType", true, &VelmorDbRunTimeOptions::RTcdsRepOptLvGender},
    {kColLvstShared, "Shared", true, &VelmorDbRunTimeOptions::RTcdsRepOptLvShared},
};

// Setup databases without the summary flag include every report row.
bool IncludedInSummary(const TDataSet& row)
{
    // FindField gives null for an absent field, where FieldByName would raise an error, so the
    // older table layout can be read too.
    const TField* flag = row.FindField(QStringLiteral("IncludeInSummaryReport"));
    return !flag || flag->AsBoolean();
}

// Other-output rows of usage 0 and 2 print on the page.
bool OtherRowPrinted(const TDataSet& row)
{
    // lumpItems and otherInformationRows both use this test, which keeps the line count and the
    // rows considered for printing in step.
    const int usage = row.FieldByName(QStringLiteral("UsageCode"))->AsInteger();
    return (usage == 0 || usage == 2) && IncludedInSummary(row);
}

} // namespace

// Working state of one calculation, built on the stack in DoInternalCalculations and passed by
// reference through its steps. It holds the client by reference and owns none of the datasets it
// points to.
struct TVmMb_Lv_Enterprise_RepSeg::Run
{
    explicit Run(TdmVelmorDbClient& c) : client(c) { }
    TdmVelmorDbClient& client;
    TdmLdSetFileClient* setup = nullptr;
    int columnCode = 0;
    const LvstColumnKind* kind = nullptr;
    bool allRowsAreColumns = false;
    // Stays null unless the enterprise is a finishing one, so the query builders get no gender
    // criteria for the others.
    TClientDataSet* gender = nullptr;
    // The per-farm size and net-return view is in use.
    bool use_summ = false;
    // View names that share the run's suffix. vIncSize is created only when use_summ is set; the
    // other five are created in both cases.
    QString vIncSize, vGenInfo, vDirInfo, vOvhInfo, vFeedInfo, vOthInfo;
};

TVmMb_Lv_Enterprise_RepSeg::TVmMb_Lv_Enterprise_RepSeg(TVmCustomReporter* ReportParent)
    : TVmMbEnterpriseSegment(ReportParent)
{ }

// Needs l_mamas_category, so enterpriseNames must have run. The answer changes two places that
// belong together: how the farm loop adds cost-of-production figures, and whether the two cost
// rows with other revenue and labor are printed.
bool TVmMb_Lv_Enterprise_RepSeg::contractGrowerOfPigSpaces() const
{
    return VmMb_ReportControls.userlvstContractCode == kLvstContractGrower && l_mamas_category == kLvstCategoryPigSpace;
}

void TVmMb_Lv_Enterprise_RepSeg::enterpriseNames(Run& run)
{
    const TReportControlData& rc = VmMb_ReportControls;
    l_mamas_histcode = LvstSetupEnterpriseCode(rc.reporthistcode);
    const bool grower = rc.userlvstContractCode == kLvstContractGrower;
    QString l_mamas_fullname;
    // Without a setup database there is nothing to look names up in, so the page falls back to the
    // fixed texts of the other-livestock enterprise.
    if (l_mamas_histcode == kLvstOtherLivestock || !run.setup) {
        l_mamas_fullname = QString::fromLatin1(kLvstOtherLivestockName);
        l_mamas_sh_name = QString::fromLatin1(kLvstOtherLivestockShort);
        l_mamas_category = kLvstCategoryUserAdded;
        l_mamas_breedfin = kLvstBreedFinishBreeding;
        // Zero means no product: incomeRows then leaves out the primary product row, and lumpItems
        // does not count a line for it.
        lproduct = lcritter = 0;
    } else {
        TdmLdSetFileClient& s = *run.setup;
        l_mamas_fullname = s.GetLvstEntDesc(l_mamas_histcode);
        l_mamas_sh_name = s.GetLvstEntShortDesc(l_mamas_histcode);
        l_mamas_category = s.GetLvstEntCategory(l_mamas_histcode, grower);
        l_mamas_breedfin = s.GetLvstBreedFinish(l_mamas_histcode);
        lproduct = s.GetLvstEntFirstNonOffspringProdCode(l_mamas_histcode);
        lcritter = s.GetLvstEntFirstOffspringProdCode(l_mamas_histcode);
    }
    const QString group = LvstGroupTitle(rc.reporthistcode);
    // A group title replaces the looked-up name. Only a name that is kept has its 0x00FF
    // characters turned into spaces, so that they do not show in the heading.
    if (!group.isEmpty())
        l_mamas_fullname = group;
    else
        l_mamas_fullname.replace(QChar(0x00FF), u' ');
    Reporter()->Engine().sEnterpriseDesc =
        LvstEnterpriseLine(l_mamas_fullname, rc.userlvstContractCode, rc.userlvstdivdesc);
}

// Clears the sums and the finished flag first, so a repeated calculation does not add to old
// figures. The steps run inside RunCalculation, and the expense lists are skipped when the
// selection found no data.
void TVmMb_Lv_Enterprise_RepSeg::DoInternalCalculations()
{
    TVmCustomReportSegment::DoInternalCalculations();
    sums = TLvstSums{};
    TdmVelmorDbClient& client = VelmorClient();
    client.FCurrRepFinishedOk = false;
    Run run(client);
    run.setup = Reporter()->VmDbConn()->MasterSetupTables();
    run.columnCode = VmMb_ReportControls.reportcolcode;
    RunCalculation(QString::fromLatin1(kLvstPageTitle), QStringLiteral("livestock"), [&] {
        // Must come before the gender choice below and before the farm loop, which use the
        // breed-finish value, the category and the offspring product it sets.
        enterpriseNames(run);
        const QString suffix = EnterpriseRunSuffix(VmMb_ReportControls);
        run.vIncSize = QStringLiteral("sumincsize") + suffix;
        run.vGenInfo = QStringLiteral("sumgeninfo") + suffix;
        run.vDirInfo = QStringLiteral("sumdirinfo") + suffix;
        run.vOvhInfo = QStringLiteral("sumovhinfo") + suffix;
        run.vFeedInfo = QStringLiteral("sumfeedinfo") + suffix;
        run.vOthInfo = QStringLiteral("sumothinfo") + suffix;
        if (l_mamas_breedfin == kLvstBreedFinishFinish)
            run.gender = client.RunTimeOptions().RTcdsRepOptLvGender();
        if (selectAndRead(run))
            lists(run);
    });
}

// Net-return list, columns, views, and the farm loop.
bool TVmMb_Lv_Enterprise_RepSeg::selectAndRead(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    cdsUsedNetList = MakeUsedNetList(c.RunTimeOptions().RTcdsRepOptLvNetRet(), run.columnCode == kColLvstNetReturn);
    // The table lists each column code once, so at most one entry matches although the loop runs
    // to its end.
    for (const LvstColumnKind& k : kColumnKinds) {
        if (k.code == run.columnCode)
            run.kind = &k;
    }
    if (run.kind) {
        // Net-return columns are defined by the used groups when there are any, so that the
        // columns and the net-return list describe the same groups. Every other kind reads its own
        // option dataset.
        TClientDataSet* source = run.columnCode == kColLvstNetReturn && cdsUsedNetList
            ? cdsUsedNetList.get()
            : (c.RunTimeOptions().*(run.kind->source))();
        TEnterpriseColumns cols = SelectColumnDefinitions(source, run.columnCode);
        cdsSortByItems = std::move(cols.definitions);
        run.allRowsAreColumns = cols.allRowsAreColumns;
    }
    // The summary view is needed for a net-return selection, for columns by size and for a size
    // filter, since overall net and total size come from it.
    run.use_summ = cdsUsedNetList || run.columnCode == kColLvstEntSize ||
        SomeItemsChecked(c.RunTimeOptions().RTcdsRepOptLvEntSize());
    // The views have to exist before the farm loop reads them; if createViews finds no data, the
    // loop is not run.
    return createViews(run) && readFarms(run);
}

// Marks an empty selection and returns false, so a caller can return its result directly. The
// report counts as finished because having no data is a valid outcome, unlike a failed query,
// which throws.
bool TVmMb_Lv_Enterprise_RepSeg::noData(TdmVelmorDbClient& c)
{
    stillOK = false;
    bNoDataExists = c.FCurrRepFinishedOk = true;
    return false;
}

// The run's views: through the summary of every enterprise's overall net
// return and size when the options select on them, else straight.
bool TVmMb_Lv_Enterprise_RepSeg::createViews(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    const TReportControlData& rc = VmMb_ReportControls;
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    const QString extra = run.kind && run.kind->extra ? QString::fromLatin1(run.kind->field) : QString();
    const int code = rc.reporthistcode;
    QString error;
    // Pairs each view name with its detail table, so both branches below can build the four detail
    // views in one loop.
    const std::pair<QString*, const char*> details[] = {{&run.vDirInfo, "LV_Direx"},
                                                        {&run.vOvhInfo, "LV_Ovhex"},
                                                        {&run.vFeedInfo, "LV_Fdexp"},
                                                        {&run.vOthInfo, "LV_Oth_I"}};
    // The texts are collected first and the views created together at the end. The summary view is
    // the exception: it is created at once, because its rows are needed to convert the net-return
    // bounds.
    std::vector<std::pair<QString, QString>> views;
    if (run.use_summ) {
        // Puts the shared option dataset back on its first row before the query builder gets it,
        // since an earlier reader may have left the cursor elsewhere.
        if (c.RunTimeOptions().RTcdsRepOptLvNetRet())
            c.RunTimeOptions().RTcdsRepOptLvNetRet()->First();
        const QString incSql = BuildLvstOverallNetSql(
            dialect, source, code, rc.iMinReportID, rc.iMaxReportID, c.RunTimeOptions().RTcdsRepOptLvNetRet(),
            c.RunTimeOptions().RTcdsRepOptLvEntSize(), c.RunTimeOptions().RTcdsRepOptLvShared(), run.gender,
            c.RunTimeOptions().RTcdsRepOptYears(), rc);
        if (!CreateRunView(run.vIncSize, incSql, &error))
            throw std::runtime_error(error.toStdString());
        if (cdsUsedNetList) {
            // Percentiles depend on rank, so the rows are read in ascending order of OverallNet
            // before the bounds are converted.
            if (!OpenGenericCds(
                    c.ProgramState(), c.cdsGeneric,
                    QStringLiteral("select * from ") + run.vIncSize + QStringLiteral(" order by OverallNet"), &error))
                throw std::runtime_error(error.toStdString());
            // With no rows there are no values to take bounds from, so the run ends here, before
            // any of the row views is created.
            if (c.cdsGeneric->IsEmpty())
                return noData(c);
            ConvertPercentilesToValues(c.cdsGeneric, QStringLiteral("OverallNet"), cdsUsedNetList.get());
            for (cdsUsedNetList->First(); !cdsUsedNetList->Eof(); cdsUsedNetList->Next()) {
                cdsUsedNetList->Edit();
                // The bounds are net values after the conversion, so no group may still be treated
                // as one given by record position.
                cdsUsedNetList->FieldByName(QStringLiteral("UseRecPos"))->SetAsBoolean(false);
                cdsUsedNetList->Post();
            }
        }
        views.emplace_back(run.vGenInfo,
                           BuildLvstNetReturnTableSql(dialect, source, code, rc.iMinReportID, rc.iMaxReportID,
                                                      QStringLiteral("LV_Genin"), run.vIncSize,
                                                      c.RunTimeOptions().RTcdsRepOptLvShared(), run.gender,
                                                      c.RunTimeOptions().RTcdsRepOptYears(), rc));
        for (const auto& [view, table] : details)
            views.emplace_back(*view,
                               BuildLvstNetReturnJoinSql(dialect, source, code, extra, QLatin1String(table),
                                                         run.vIncSize, c.RunTimeOptions().RTcdsRepOptLvShared(),
                                                         run.gender, rc));
    } else {
        // Without a summary view, each view text carries the year, gender and sharing criteria
        // itself and reads the report data directly.
        views.emplace_back(run.vGenInfo,
                           BuildLvstReportDataSql(dialect, source, QString(), QString(), rc.iMinReportID,
                                                  rc.iMaxReportID, code, c.RunTimeOptions().RTcdsRepOptYears(),
                                                  run.gender, c.RunTimeOptions().RTcdsRepOptLvShared(), rc));
        for (const auto& [view, table] : details)
            views.emplace_back(*view,
                               BuildLvstReportDataSql(dialect, source, QLatin1String(table), extra, rc.iMinReportID,
                                                      rc.iMaxReportID, code, c.RunTimeOptions().RTcdsRepOptYears(),
                                                      run.gender, c.RunTimeOptions().RTcdsRepOptLvShared(), rc));
    }
    // Creation follows the order of collection and stops at the first failure, passing on the
    // database's error text.
    for (const auto& [view, sql] : views) {
        if (!CreateRunView(view, sql, &error))
            throw std::runtime_error(error.toStdString());
    }
    return true;
}

// The farm loop: every enterprise row that passes the net-return groups
// adds into its column and all farms.
bool TVmMb_Lv_Enterprise_RepSeg::readFarms(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    QString error;
    // The order brings all rows with the same HdbMainDataId together, and that is the sequence in
    // which the farm counting receives them.
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric,
                        QStringLiteral("select * from ") + run.vGenInfo + QStringLiteral(" order by HdbMainDataId"),
                        &error))
        throw std::runtime_error(error.toStdString());
    TClientDataSet& rows = *c.cdsGeneric;
    if (rows.IsEmpty())
        return noData(c);
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    // Read after createViews on purpose: the bounds in the list are net values by now, no longer
    // percentiles, and can be compared with a row's average net.
    const TMbNetReturnList net = TMbNetReturnList::FromDataSet(cdsUsedNetList.get());
    TCropFarmCounting counting;
    const bool copByHead = contractGrowerOfPigSpaces();
    const int n = rows.RecordCount();
    int i = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Counted before any test, so it stays the row's position among all n rows. If the second
        // of three rows cannot be read, the third is still placed as 3 of 3.
        ++i;
        TLvstRow row;
        if (!ReadLvstRow(rows, run.use_summ, run.columnCode, row, nullptr)) {
            ++iUnreadRows;
            continue;
        }
        // When net return defines the columns, the placement below does the selecting, so the
        // groups are not tested a second time here.
        if (run.columnCode != kColLvstNetReturn && !net.Passes(double(row.averagenet)))
            continue;
        const int column = columns.Place(i, n, row.colsortitem);
        // A row that belongs to no column is dropped altogether; it does not reach the all-farms
        // column either, because AddRow is what fills both.
        if (column < 0)
            continue;
        // Enter is called only for rows that passed all the tests above, so a rejected row does
        // not affect the farm counts.
        sums.AddRow(row, column, counting.Enter(row.HdbMainDataId, row.colsortitem), lcritter, copByHead);
    }
    return true;
}

// Direct, overhead and feed totals of every column and of all farms.
void TVmMb_Lv_Enterprise_RepSeg::lists(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    const QString field = run.kind ? QString::fromLatin1(run.kind->field) : QStringLiteral("Year");
    // Null when net return defines the columns, because the range of each column then selects on
    // that field itself, and also when the list is missing or empty.
    TClientDataSet* netGroups = cdsUsedNetList && !cdsUsedNetList->IsEmpty() && run.columnCode != kColLvstNetReturn
        ? cdsUsedNetList.get()
        : nullptr;
    // One query range per printed column: the report column, counted from 1, the criteria row with
    // its bounds, and whether those bounds are applied.
    struct ColumnRange
    {
        int column;
        TMbCriteriaRow row;
        bool filter;
    };
    std::vector<ColumnRange> ranges;
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    // For these kinds the column is the row's place in the list without the All row; for the
    // others it is the row's SubCategoryID.
    const bool byPosition =
        run.columnCode == kColStateCounty || run.columnCode == kColLvstGender || run.columnCode == kColLvstShared;
    int running = 0;
    for (const TMbCriteriaRow& r : columns.Rows()) {
        if (r.IsAllRow())
            continue;
        // Incremented before the checked test, so an unchecked row keeps its number. With rows one
        // and three checked out of three, the gender columns are 1 and 3, not 1 and 2.
        ++running;
        if (!run.allRowsAreColumns && !r.Checked)
            continue;
        const int column = byPosition ? running : r.SubCategoryID;
        if (column >= 1 && column <= kReportColumns)
            ranges.push_back({column, r, true});
    }
    // The all-farms range has no criteria row of its own: its default row is passed along, but
    // with the filter turned off.
    ranges.push_back({kAllFarmsReportColumn, TMbCriteriaRow{}, false});
    const bool groupRepairs = VmMb_ReportControls.bGroupRepairs;
    enum Pass { Direct, Overhead, Feed };
    // Each pass runs one query per range, so a page with four columns and all farms needs fifteen
    // queries.
    for (Pass pass : {Direct, Overhead, Feed}) {
        const QString view = pass == Direct ? run.vDirInfo : pass == Overhead ? run.vOvhInfo : run.vFeedInfo;
        for (const ColumnRange& r : ranges) {
            const QString sql = BuildFeedOrExpenseTotalsSql(
                pass == Feed, view, field, netGroups, r.row.SortReverse, r.row.RangeType, int(r.row.RightValue),
                int(r.row.LeftValue), r.row.UseRight, r.row.UseLeft, r.filter);
            QString error;
            if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, sql, &error))
                throw std::runtime_error(error.toStdString());
            TClientDataSet& t = *c.cdsGeneric;
            bool miscMet = false;
            for (t.First(); !t.Eof(); t.Next()) {
                const int code = t.Fields()[0]->AsInteger();
                if (pass == Feed) {
                    // The feed query returns the code, a boolean and two figures; the fourth field
                    // goes to Add before the third, so a change to the query's field order must be
                    // matched here.
                    sums.feeds.Add(code, t.Fields()[1]->AsBoolean(), r.column, t.Fields()[3]->AsFloat(),
                                   t.Fields()[2]->AsFloat());
                    continue;
                }
                // Remembers whether this column's totals contained the catch-all code or a code
                // beyond the last described one. It matters only in the direct pass, where the
                // item is otherwise inserted without an amount.
                miscMet = miscMet || code == kExpMiscellaneous || code > kExpLastDescribed;
                // AddExpenseAmount receives the expense lists but not the sums around them; the
                // callback is its way to adjust those sums when it moves an amount to direct.
                AddExpenseAmount(sums.lists, pass == Overhead ? TExpensePass::Overhead : TExpensePass::Direct, code,
                                 r.column, t.Fields()[1]->AsFloat(), groupRepairs,
                                 [&](int col, double x) { sums.ShiftToDirect(col, x); });
            }
            // The direct list always holds the catch-all item.
            if (pass == Direct && !miscMet)
                sums.lists.Direct.FindOrInsert(kExpMiscellaneous);
        }
    }
}

// Has to run before lumpItems, which counts feeds by their description and would take unnamed ones
// for lines that do not print.
void TVmMb_Lv_Enterprise_RepSeg::nameItems()
{
    TdmLdSetFileClient* setup = setupClient();
    std::function<QString(int)> lookup;
    // Without a setup database the lookup stays empty and NameExpenseItems is called without a
    // source of descriptions.
    if (setup)
        lookup = [setup](int histcode) { return setup->GetExpenseDesc(histcode); };
    NameExpenseItems(sums.lists, lookup);
    for (TFeedItem& feed : sums.feeds.Items()) {
        // The catch-all feed has a fixed name. Without a setup database the other feeds show their
        // code as text, and both cases are labelled in pounds without converting the quantity.
        if (feed.histcode == kFeedOther || !setup) {
            feed.desc =
                feed.histcode == kFeedOther ? QString::fromLatin1(kFeedNameOther) : QString::number(feed.histcode);
            feed.unitcode = kUnitPound;
            feed.unitdesc = QString::fromLatin1(kFeedUnitPounds);
            continue;
        }
        feed.desc = setup->CropNameFromHistCode(feed.histcode, feed.IsOrganic, 0);
        feed.unitcode = setup->GetCropEntUnitCode(feed.histcode);
        feed.unitdesc = setup->GetCropUnitName(feed.unitcode);
        // Ton feeds are shown in pounds so that feed quantities share a unit where possible. Only
        // the quantity, figure 1 of each column, is changed in place: 1.5 tons becomes 3000
        // pounds, while the value in figure 2 stays.
        if (feed.unitcode == kUnitTon) {
            for (auto& column : feed.values)
                column[1] *= 2000;
            feed.unitcode = kUnitPound;
            feed.unitdesc = QString::fromLatin1(kFeedUnitPoundsFromTons);
        }
    }
}

// Gives null when there is no database connection, and the printing steps check for that before
// they look anything up.
TdmLdSetFileClient* TVmMb_Lv_Enterprise_RepSeg::setupClient() const
{
    return Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
}

// Null means the enterprise has no other-output rows, which callers treat as an empty list. The
// dataset comes from the setup client and is not freed here; callers start it again with First.
TClientDataSet* TVmMb_Lv_Enterprise_RepSeg::otherOutput(TdmLdSetFileClient* setup) const
{
    if (!setup || l_mamas_histcode == kLvstOtherLivestock || !setup->LvstEntExists(l_mamas_histcode))
        return nullptr;
    // A contract grower has a separate set of output rows, found through a different key than the
    // one for an owner.
    const QString guid = VmMb_ReportControls.userlvstContractCode == kLvstContractGrower
        ? setup->GetLvstEntContracteeGuid(l_mamas_histcode)
        : setup->GetLvstEntOthInfoGuid(l_mamas_histcode);
    return guid.isEmpty() ? nullptr : setup->GetLvstAnOtherOutput(guid);
}

// The line count of the page and, unless every item is to be shown, the
// lumping passes that bring it below a page.
int TVmMb_Lv_Enterprise_RepSeg::lumpItems()
{
    const TReportControlData& rc = VmMb_ReportControls;
    int otherLines = 0;
    if (TClientDataSet* out = otherOutput(setupClient())) {
        // Every row that prints is counted (also codes not a multiple of 10).
        for (out->First(); !out->Eof(); out->Next())
            otherLines += OtherRowPrinted(*out) ? 1 : 0;
    }
    // Recounted after each lumping pass, since lumping changes how many items still have a
    // printable name.
    auto count = [&] {
        auto named = [](const TExpenseList& list) {
            return int(std::count_if(list.Items().begin(), list.Items().end(), ExpenseItemPrinted));
        };
        const int feeds = int(std::count_if(sums.feeds.Items().begin(), sums.feeds.Items().end(),
                                            [](const TFeedItem& f) { return !f.desc.trimmed().isEmpty(); }));
        return named(sums.lists.Direct) + feeds + kLvstBaseLines + named(sums.lists.Overhead) + otherLines;
    };
    const TdmVelmorDbClient& c = VelmorClient();
    // With all expenses shown nothing may be lumped, so the count is returned as it is, even if it
    // exceeds a page.
    if (c.RunTimeOptions().CurrRankRepOptions().bShowAllExpenses) {
        return count();
    }
    const r_reportarray& divisor = sums.DivisorRow(rc.userlvstdivisor);
    const double grossMargin = sums.Prod(lprGrossMargin, kAllFarmsColumn, lcValue);
    // Zero or more means the dairy figure belongs among the incomes; the same sign test in
    // incomeRows picks the row's place and label.
    const bool dairyReturnRow = sums.Prod(lprCombinedEntCost, kAllFarmsColumn, lcValue) >= 0;
    int iLineCount = 0;
    // The thresholds rise slowly so that no more is lumped than the page needs: the first pass
    // uses 0.010 and 0.005, the eleventh 0.020 and 0.015. Each pass works on the lists left by the
    // one before, so lumping is not undone.
    double f = 0.01, e = 0.005;
    for (int pass = 0; pass < kLumpPasses; ++pass, f += 0.001, e += 0.001) {
        TLvstLumpRules rules = LvstLumpThresholds(grossMargin, divisor[kAllFarmsColumn], f, e);
        // For the two dairy codes the rules are told to keep the dairy item, whatever the
        // thresholds of the pass.
        rules.keepDairyItem = rc.reporthistcode == kLvstDairy || rc.reporthistcode == kLvstDairyAndHeifers;
        LumpLvstFeeds(sums.feeds, divisor, rules);
        LumpLvstExpenses(sums.lists.Direct, divisor, rules, false);
        LumpLvstExpenses(sums.lists.Overhead, divisor, rules, true);
        iLineCount = count() + (lproduct != 0 ? 1 : 0) + (dairyReturnRow ? 1 : 0);
        if (iLineCount < kPageLineLimit)
            break;
    }
    // After the last pass the count can still be at or above the limit; it is returned all the
    // same and passed on to the page start.
    return iLineCount;
}

// The page's rows: every figure per unit of the reporting unit where a row
// is divided, shown in the columns the farm counts allow.
class TLvstPageRows
{
public:
    TLvstPageRows(const TLvstSums& sums, int userlvstdivisor)
        : FSums(sums), FDivisor(sums.DivisorRow(userlvstdivisor)), FQuantityDecimals(userlvstdivisor == 1 ? 2 : 1)
    { }

    // Value rows span both figures of a column.
    void Item(const QString& label, const r_reportarray& values, bool divided, int decimals = 2, bool indent = false)
    {
        TMbPageRow row = MbItem(label, divided ? perUnit(values) : values, FSums.numfarms, FSums.numfarms, decimals,
                                false, false, indent);
        row.spanned = true;
        Rows.push_back(row);
    }
    void QuantityItem(const QString& label, const r_reportarray& quantities, const r_reportarray& values, bool indent)
    {
        Rows.push_back(MbQuantityItem(label, perUnit(quantities), perUnit(values), FSums.numfarms, FSums.numfarms,
                                      FQuantityDecimals, 2, false, indent));
    }
    // A production or income row: printed when its value or its quantity
    // is not zero somewhere, the quantity (number or pounds) beside the value.
    void Triple(const QString& label, TLvstProdRow row, TLvstComponent quantity)
    {
        const r_reportarray values = FSums.ProdComponent(row, lcValue);
        const r_reportarray quantities = FSums.ProdComponent(row, quantity);
        if (AnyNonZero(values) || AnyNonZero(quantities))
            QuantityItem(label, quantities, values, false);
    }
    void Value(const char* label, TLvstProdRow row, bool always = false)
    {
        // A row that is zero in all columns is left out unless the caller insists, as for the
        // gross margin, which has to appear even at zero.
        const r_reportarray values = FSums.ProdComponent(row, lcValue);
        if (always || AnyNonZero(values))
            Item(QString::fromLatin1(label), values, true);
    }
    void Oth(const char* label, TLvstOthRow row, bool divided)
    {
        // These rows print even when they are zero. Callers pass false for figures that are
        // already costs per unit of production, which must not be divided again.
        Item(QString::fromLatin1(label), FSums.oth_farm[row], divided);
    }
    void Section(const QString& title)
    {
        Rows.push_back(MbSpacer());
        Rows.push_back(MbSection(title));
    }
    void Spacer() { Rows.push_back(MbSpacer()); }

    static bool AnyNonZero(const r_reportarray& v)
    {
        // Looks at each column separately rather than at a total, so 5 in one column and -5 in
        // another still count as something to print.
        return std::any_of(v.begin(), v.end(), [](double x) { return x != 0; });
    }

    std::vector<TMbPageRow> Rows;

private:
    r_reportarray perUnit(const r_reportarray& values) const
    {
        // Each column is divided by its own divisor, so 5000 over 100 units prints as 50 whatever
        // the neighbouring columns hold. SafeDivide is used because a column without farms can
        // have a divisor of zero.
        r_reportarray cells{};
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c] = SafeDivide(values[c], FDivisor[c]);
        return cells;
    }

    // A reference, not a copy: the sums must outlive the row builder and must be finished before
    // rows are added.
    const TLvstSums& FSums;
    const r_reportarray& FDivisor;
    const int FQuantityDecimals;
};

void TVmMb_Lv_Enterprise_RepSeg::incomeRows(TLvstPageRows& out, TdmLdSetFileClient* setup) const
{
    // The offspring product's sale unit decides both the unit text and which figure stands beside
    // the value: 1 gives the number of head, anything else, or no setup database, gives pounds.
    const bool headUnit = setup && setup->GetLvstProdSaleUnit(lcritter) == 1;
    const QString unit = u' ' + QString::fromLatin1(headUnit ? kLvstUnitHead : kLvstUnitPounds);
    const TLvstComponent index = headUnit ? lcNumber : lcQuantity;
    const auto triple = [&](const QString& label, TLvstProdRow row, TLvstComponent quantity) {
        out.Triple(label + unit, row, quantity);
    };
    if (lproduct != 0 && setup)
        triple(setup->GetLvstEntPrimeProdDesc(l_mamas_histcode) + QString::fromLatin1(kLvstSold), lprProductsSold,
               lcQuantity);
    if (setup) {
        // A finishing enterprise has no offspring product: its animals sold
        // are named by its first product, not by the code 0 as text.
        const int named = lcritter != 0 ? lcritter : lproduct;
        const QString animals = named != 0 ? setup->GetLvstProdProductName(named) : l_mamas_sh_name;
        triple(animals + QString::fromLatin1(kLvstSold), lprAnimalSales, index);
    }
    triple(QString::fromLatin1(kLvstTransferredOut), lprTransferredOut, index);
    triple(QString::fromLatin1(kLvstCullSales), lprCullSales, index);
    // The sign in the all-farms column decides for the whole page. At -200 the figure prints as a
    // cost just above the gross margin, even if single columns are zero; at 300 it prints as a
    // return among the incomes.
    const bool dairyCost = sums.Prod(lprCombinedEntCost, kAllFarmsColumn, lcValue) < 0;
    if (!dairyCost)
        out.Value(kLvstDairyReturn, lprCombinedEntCost);
    out.Value(kLvstHedging, lprHedging);
    out.Value(kLvstInsurance, lprInsuranceIncome);
    out.Value(kLvstGovtPayments, lprGovtPayments);
    out.Value(kLvstContractIncome, lprContractIncome);
    out.Value(kLvstOtherIncome, lprOtherIncome);
    triple(QString::fromLatin1(kLvstPurchased), lprPurchased, index);
    triple(QString::fromLatin1(kLvstTransferredIn), lprTransferredIn, index);
    triple(QString::fromLatin1(kLvstInventoryChange), lprInventoryChange, index);
    if (dairyCost)
        out.Value(kLvstDairyCost, lprCombinedEntCost, true);
    out.Value(kLvstGrossMargin, lprGrossMargin, true);
}

void TVmMb_Lv_Enterprise_RepSeg::expenseRows(TLvstPageRows& out) const
{
    out.Section(QString::fromLatin1(kSectionDirect));
    for (const TFeedItem& feed : sums.feeds.Items()) {
        if (feed.desc.trimmed().isEmpty())
            continue;
        r_reportarray v{}, q{};
        // Figure 1 of a feed column is the quantity and figure 2 the value, the same layout that
        // nameItems relies on for its conversion.
        for (size_t c = 0; c < v.size(); ++c) {
            v[c] = feed.values[c][2];
            q[c] = feed.values[c][1];
        }
        // A feed with a name still gets no row if it has neither quantity nor value in any column.
        if (!TLvstPageRows::AnyNonZero(v) && !TLvstPageRows::AnyNonZero(q))
            continue;
        // The unit of an ordinary feed is put in parentheses here; the text of the catch-all feed
        // is used as it stands.
        const QString feedUnit = feed.histcode == kFeedOther ? feed.unitdesc : u'(' + feed.unitdesc + u')';
        out.QuantityItem(QString::fromLatin1(kItemIndent) + feed.desc + u' ' + feedUnit, q, v, true);
    }
    const auto items = [&](const TExpenseList& list) {
        for (const TExpenseItem& e : list.Items()) {
            // The same test that lumpItems counts by, so an expense item that was lumped away
            // neither prints nor takes a line.
            if (ExpenseItemPrinted(e))
                out.Item(QString::fromLatin1(kItemIndent) + e.desc, e.values, true, 2, true);
        }
    };
    items(sums.lists.Direct);
    out.Oth(kLvstTotalDirect, lorTotalDirect, true);
    out.Oth(kLvstReturnOverDirect, lorReturnOverDirect, true);
    out.Section(QString::fromLatin1(kSectionOverhead));
    items(sums.lists.Overhead);
    out.Oth(kLvstTotalOverhead, lorTotalOverhead, true);
    out.Oth(kLvstTotalExpenses, lorTotalExpenses, true);
    out.Oth(kLvstNetReturn, lorNetReturn, true);
    out.Spacer();
    out.Oth(kLvstLaborCharge, lorLaborCharge, true);
    out.Oth(kLvstNetOverLabor, lorNetOverLabor, true);
}

void TVmMb_Lv_Enterprise_RepSeg::costOfProductionRows(TLvstPageRows& out, TdmLdSetFileClient* setup) const
{
    QString copTitle;
    // The page has one title for all columns, so the carcass conversion factor is taken from the
    // all-farms column. Without a setup database the section heading stands alone.
    if (setup)
        copTitle = LvstCostOfProductionTitle(
            l_mamas_histcode, l_mamas_category, VmMb_ReportControls.userlvstContractCode == kLvstContractGrower,
            OtherInfoValue(sums.OtherInfoData, oirCarcassConvFact, kAllFarmsReportColumn), SetupProductLookups(setup));
    out.Section(QString::fromLatin1(kSectionCostOfProduction) + copTitle);
    out.Oth(kLvstCopDirect, lorCopDirect, false);
    out.Oth(kLvstCopTotal, lorCopTotal, false);
    if (!contractGrowerOfPigSpaces()) {
        out.Oth(kLvstCopOtherRevenue, lorCopWithOtherRevenue, false);
        out.Oth(kLvstCopLabor, lorCopWithLaborAndOtherRevenue, false);
    }
    out.Spacer();
    out.Oth(kLvstLaborHours, lorLaborHours, true);
}

// One row per printed other-output row of the setup database, its figures
// evaluated by the expression helper in every column that has farms.
void TVmMb_Lv_Enterprise_RepSeg::otherInformationRows(TLvstPageRows& out, TdmLdSetFileClient* setup,
                                                      VmLvstExprHelper& helper) const
{
    out.Section(QString::fromLatin1(kSectionOtherInformation));
    TClientDataSet* rows = otherOutput(setup);
    // The section heading has been written by now, so it also appears on a page that has no rows
    // below it.
    if (!rows)
        return;
    struct OtherRow
    {
        QString description, formula;
        int code, decimals;
    };
    // The rows are copied out before any formula is evaluated, so the lookups and evaluations
    // below do not depend on where the dataset's cursor stands.
    std::vector<OtherRow> others;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (OtherRowPrinted(*rows))
            others.push_back({rows->FieldByName(QStringLiteral("Description"))->AsString(),
                              rows->FieldByName(QStringLiteral("AnxFormula"))->AsString(),
                              rows->FieldByName(QStringLiteral("HistoricCode"))->AsInteger(),
                              rows->FieldByName(QStringLiteral("DecimalPoints"))->AsInteger()});
    }
    // Product codes are kept among the other-information figures as floating-point numbers, so
    // they are cut back to whole codes for the description.
    const auto product = [&](int row) {
        return int(std::trunc(OtherInfoValue(sums.OtherInfoData, row, kAllFarmsReportColumn)));
    };
    for (const OtherRow& o : others) {
        // The last digit of the code plus one is passed as the item number: code 120 gives 1 and
        // code 123 gives 4.
        const QString label = setup->MakeAnOutDesc(o.description, o.code % 10 + 1, product(oirProductCode1),
                                                   product(oirProductCode2), product(oirProductCode3));
        r_reportarray v{};
        for (size_t c = 0; c < v.size(); ++c) {
            // The helper numbers its columns from 1.
            if (sums.numfarms[c] > 0)
                v[c] = helper.EvaluateFormula(o.formula, int(c) + 1).value_or(0.0);
        }
        // The all-farms figure alone decides whether the row prints, even if another column has a
        // value. The line count taken earlier includes such a dropped row, so it can be higher
        // than what is printed.
        if (v[kAllFarmsColumn] != 0)
            out.Item(label, v, false, o.decimals);
    }
}

std::vector<TMbPageRow> TVmMb_Lv_Enterprise_RepSeg::pageRows(VmLvstExprHelper& helper) const
{
    TdmLdSetFileClient* setup = setupClient();
    TLvstPageRows out(sums, VmMb_ReportControls.userlvstdivisor);
    incomeRows(out, setup);
    expenseRows(out);
    costOfProductionRows(out, setup);
    otherInformationRows(out, setup, helper);
    // Rows is a member of a local object, so without the explicit move the return would copy the
    // whole vector.
    return std::move(out.Rows);
}

// Writes to the report engine; PrintTo does the work and accepts any other sink as well.
void TVmMb_Lv_Enterprise_RepSeg::Print()
{
    TMbEnginePageSink sink(Reporter()->Engine());
    PrintTo(sink);
}

void TVmMb_Lv_Enterprise_RepSeg::PrintTo(TMbPageSink& sink)
{
    TdmVelmorDbClient& client = VelmorClient();
    // In a batch an empty selection writes no note and goes on to the farm count test below, which
    // handles pages with too few farms.
    if (bNoDataExists && !VmMb_DoingBatchReps) {
        addNote(QString::fromLatin1(kNoDataNote));
        return;
    }
    const TReportControlData& rc = VmMb_ReportControls;
    // Must precede the rows: the cost-of-production rows print undivided and rely on figures
    // prepared here.
    sums.ComputePerUnit(l_mamas_breedfin);
    VmLvstExprHelper helper(setupClient(), sums.numfarms, sums.OtherInfoData);
    // Counts the columns with enough farms to be shown. With a minimum of 5, farm counts of 7, 3
    // and 5 and an all-farms column of 15 that is switched on, the total is 3.
    int totalColumns = rc.showaveragecol && sums.numfarms[kAllFarmsColumn] >= rc.iMinimumFarms ? 1 : 0;
    for (int j = 0; j < kReportColumns; ++j)
        totalColumns += sums.numfarms[j] >= rc.iMinimumFarms ? 1 : 0;
    if (totalColumns == 0 || abort) {
        if (!VmMb_DoingBatchReps)
            addNote(QString::fromLatin1(kTooFewFarmsNote));
        // Too few farms stops the page before anything reaches the sink, yet the report is still
        // marked as finished.
        abort = true;
        client.FCurrRepFinishedOk = true;
        return;
    }
    // The order matters: items get their names first, minor incomes are folded next unless
    // everything is to be shown, and lumping comes last, so its line count describes the final
    // lists.
    nameItems();
    if (!(client.RunTimeOptions().CurrRankRepOptions().bShowAllExpenses))
        sums.FoldMinorIncomes();
    const int iLineCount = lumpItems();
    TMbPageStart start;
    start.title = QString::fromLatin1(kLvstPageTitle);
    start.totalColumns = totalColumns;
    start.farmCounts = sums.numfarms;
    start.headerType = htLvst;
    start.reportType = rtLvst;
    start.reportKind = kLvstReportKind;
    start.lineCount = iLineCount;
    start.twoValueMode = true;
    start.labelInchByColumns = true;
    start.definitions = cdsSortByItems.get();
    // The sort description exists only on the Marbel reporter; with another kind of reporter the
    // cast gives null and the field keeps its default.
    if (const auto* marbel = dynamic_cast<const TVmMarbelReporter*>(Reporter()))
        start.sortDescription = marbel->GetReportSortedByDesc();
    if (MyLvstReportInfo)
        start.screenSection = MyLvstReportInfo->sDescription;
    start.helpContext = FHelpContext;
    start.batch = VmMb_DoingBatchReps;
    // The line count is fixed in the page start, so all lumping has to be done before this call.
    // Rows may follow only between StartPage and EndPage.
    sink.StartPage(start, rc);
    for (const TMbPageRow& row : pageRows(helper))
        sink.WriteRow(row);
    // At least one definition is reported, also when there are no column definitions or their
    // dataset is empty.
    const int definitions = cdsSortByItems ? std::max(1, cdsSortByItems->RecordCount()) : 1;
    sink.EndPage(sums.numfarms, definitions, rc, VmMb_QueryDesc);
    client.FCurrRepFinishedOk = true;
}
