/*
 * Runs one whole-farm report page from its criteria lists to its printed rows.
 * DoInternalCalculations turns the net-return and column lists into datasets of the run, opens the
 * farms either as one query per table or as tables joined to a sort view, and lets farmLoop place
 * each farm in a column and hand it to the page's ReadFarm and AddFarm. Derive follows when
 * nothing failed, and PrintTo sends the page's rows to a sink. The steps share a Run and the
 * client's six generic datasets, which later steps reopen, so their order matters. Failures become
 * notes and set FFailed, while an empty result sets bNoDataExists, and PrintTo treats the two
 * differently.
 */
#include "reports/marbel/wholefarm/vm_mb_segment_frame.h"

#include <QCoreApplication>
#include <atomic>
#include <exception>

#include "core/orsel_cds_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/long_run.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "rankingdb/queries/report_query_builder.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"
#include "reports/marbel/wholefarm/wholefarm_codes.h"
#include "reports/marbel/wholefarm/wholefarm_texts.h"

using namespace wholefarm_codes;
using namespace wholefarm_texts;

namespace {

const QString kAll = QStringLiteral("All");
const QString kChecked = QStringLiteral("Checked");
// With "All" checked the columns are the unchecked rows, which also keeps the "All" row itself
// from becoming a column.
const QString kAllColumnsFilter = QStringLiteral("Checked = 0");
const QString kCheckedColumnsFilter = QStringLiteral("Checked <> 0");
const QString kHdbMainDataId = QStringLiteral("HdbMainDataId");
const QString kSortViewBase = QStringLiteral("FM_IdSort");
const QString kLivestockViewBase = QStringLiteral("lv_streamx");
const QString kFarmLivestockViewBase = QStringLiteral("FarmLvstVw");
// The panel-data views of the table form.
const QString kPanelLvstViewBase = QStringLiteral("PdLvstInfo");
const QString kPanelFmGeninViewBase = QStringLiteral("PdFmGenin");
const QString kPanelCountViewBase = QStringLiteral("PdFmCount");
const QString kPanelFarmsViewBase = QStringLiteral("PdTheFarms");
const QString kStateCountySortColumn = QStringLiteral("statecounty");
// An item pass is read this many rows at a time: its rows (32 a farm-year
// in the expense table) are summed as they come, never held all at once.
constexpr int kItemPassPortionRows = 4096;

// Runs of this process: with the process id they make every run's view
// names its own, so two reports on one shared database never drop each
// other's views.
std::atomic<int> g_runNumber{0};

// The third run of process 4120 ends in _p4120_r3. The counter is raised and read in one atomic
// step, so two threads cannot get the same number.
QString uniqueRunSuffix(const TReportControlData& controls)
{
    return ReportViewSuffix(controls) + QStringLiteral("_p") + QString::number(QCoreApplication::applicationPid()) +
        QStringLiteral("_r") + QString::number(++g_runNumber);
}

// Leaves the cursor on the first row, so a caller that was walking the rows must position it
// again. An empty list counts as not checked.
bool firstRowIsCheckedAll(TDataSet& rows)
{
    rows.First();
    return !rows.Eof() && rows.FieldByName(QStringLiteral("Description"))->AsString() == kAll &&
        rows.FieldByName(kChecked)->AsBoolean();
}

// Ask this before a filter is set on the rows: the answer rests on the "All" row being visible as
// the first one.
QString columnFilterFor(TDataSet& rows)
{
    return firstRowIsCheckedAll(rows) ? kAllColumnsFilter : kCheckedColumnsFilter;
}

// Returns a borrowed dataset, or null for a code without a list here. The net-return columns come
// from the run's used groups, which are null when the option list is not open; selectColumns then
// leaves the page without columns.
TClientDataSet* columnSource(TdmVelmorDbClient& c, int code, TClientDataSet* usedNetList)
{
    switch (code) {
    case kColYears:
        return c.RunTimeOptions().RTcdsRepOptYears();
    case kColFarmType:
        return c.RunTimeOptions().RTcdsRepOptFmType();
    case kColFarmAcres:
        return c.RunTimeOptions().RTcdsRepOptFmAcres();
    case kColGrossIncome:
        return c.RunTimeOptions().RTcdsRepOptFmGross();
    case kColFarmNetReturn:
        return usedNetList;
    case kColFarmAssets:
        return c.RunTimeOptions().RTcdsRepOptFmAsset();
    case kColDebtToAsset:
        return c.RunTimeOptions().RTcdsRepOptFmDtoA();
    case kColOperatorAge:
        return c.RunTimeOptions().RTcdsRepOptFmAge();
    case kColYearsFarming:
        return c.RunTimeOptions().RTcdsRepOptFmYrsFm();
    case kColBusinessType:
        return c.RunTimeOptions().RTcdsRepOptFmBusType();
    case kColLvstNetReturn:
        return c.RunTimeOptions().RTcdsRepOptLvNetRet();
    case kColLvstEntSize:
        return c.RunTimeOptions().RTcdsRepOptLvEntSize();
    default:
        return nullptr;
    }
}

bool livestockColumns(int columnCode)
{
    return columnCode == kColLvstNetReturn || columnCode == kColLvstEntSize;
}

// Each visible row's percentile bounds (those not 0) become the value of
// the last farm within the bound, scanning forward through the farms in
// their order from where the previous bound was found; the rows then hold
// values, not places.
void convertPercentileBounds(const std::vector<qint64>& ordered, TClientDataSet& rows)
{
    const int n = int(ordered.size());
    size_t at = 0;
    // The position is kept between calls, so the bounds have to come in the farms' order, left
    // before right and row after row; a bound lying before an earlier one would get the earlier
    // one's farm. If three of five farms lie within a bound, the scan stops at index 3 and the
    // value is that of the third farm, ordered[2].
    const auto boundValue = [&](double bound) {
        while (at < ordered.size() && MbPositionPercentile(int(at) + 1, n) <= bound)
            ++at;
        // The bound takes in every farm, so the last one supplies the value. The vector is not
        // empty here, because the loop below asks for n > 0.
        if (at >= ordered.size())
            return double(ordered.back());
        // When not even the first farm lies within the bound, its value is used all the same, as
        // there is no farm before it.
        return double(at == 0 ? ordered.front() : ordered[at - 1]);
    };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The rows are rewritten in place, so this must only be given datasets of the run, not a
        // clone of an option list.
        rows.Edit();
        for (const char* name : {"LeftValue", "RightValue"}) {
            TField* f = rows.FieldByName(QLatin1String(name));
            // A bound of 0 stays 0, and without farms the percentiles stay as they are.
            if (f->AsFloat() != 0 && n > 0)
                f->SetAsFloat(boundValue(f->AsFloat()));
        }
        rows.FieldByName(QStringLiteral("UseRecPos"))->SetAsBoolean(false);
        rows.Post();
    }
}

double readNumber(const TDataSet& row, const QString& name, bool* found = nullptr)
{
    // A column that is there but null reads as 0 with found set to true; only an absent column
    // clears it. placeFarm depends on the difference to tell a missing sort column from an empty
    // value.
    const TField* f = row.FindField(name);
    if (found)
        *found = f != nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The farm-year a row belongs to; a row without one raises as FieldByName.
QVariant keyOf(const TDataSet& row)
{
    if (const TField* f = row.FindFieldLiteral("HdbMainDataId"))
        return f->Value();
    return row.FieldByName(kHdbMainDataId)->Value();
}

// The variant for names written as literals, used on the sort view's columns for each row; an
// absent column and a null both read as 0.
double readNumber(const TDataSet& row, const char* name)
{
    const TField* f = row.FindFieldLiteral(name);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

} // namespace

// The working state of one DoInternalCalculations call, handed from step to step and gone when it
// returns.
struct TVmMb_Wf_SegmentFrame::Run
{
    explicit Run(TdmVelmorDbClient& c) : client(c) { }
    TdmVelmorDbClient& client;
    int columnCode = 0;
    // False ends the run without saying why: the cause is in FFailed or in bNoDataExists.
    bool ok = true;
    bool useNetList = false;
    bool netSortReverse = false;
    // True when the columns were chosen with the "All" row, so the visible rows are the unchecked
    // ones; TMbColumnSet is told so when it reads them.
    bool allRowsAreColumns = false;
    QString sortColumn;
    // The name tried first when a farm's sort value is read from a table row; sortColumn is the
    // fallback.
    QString sortAlias;
    // Borrowed from the client and closed after the run. The first is the main one, which gives
    // the farm's place, sort value and key; the others must follow it row by row.
    std::vector<TClientDataSet*> data;
    // Sort-view form: the item passes' statements, by pass number, read one
    // after the other once the farms are summed.
    std::vector<std::pair<int, QString>> items;
};

TVmMb_Wf_SegmentFrame::TVmMb_Wf_SegmentFrame(TVmCustomReporter* ReportParent)
    : TVmCustomReportSegment(ReportParent), FHelpContext(kWholeFarmHelpContext)
{
    Engine().ThisIsAVelmorMarbelReport = true;
    if (TVmLocalDatabaseFile* db = Reporter()->VmDbConn())
        Engine().HtmlServer = db->Mb_HtmlServer;
}

TVmMb_Wf_SegmentFrame::~TVmMb_Wf_SegmentFrame()
{
    // The engine is reached through the reporter, so without one there is no flag to take back.
    if (Reporter())
        Engine().ThisIsAVelmorMarbelReport = false;
}

TVmCustomReportEngine& TVmMb_Wf_SegmentFrame::Engine() const
{
    return Reporter()->Engine();
}

// The note goes both to the page's own list, which callers read through Notes(), and into the
// report's contents.
void TVmMb_Wf_SegmentFrame::AddNote(const QString& note)
{
    FNotes << note;
    Engine().ReportContents() << note;
}

void TVmMb_Wf_SegmentFrame::fail(const QString& note)
{
    // An empty note marks the page as failed without adding text, for a failure that has already
    // been reported.
    if (!note.isEmpty())
        AddNote(note);
    FFailed = true;
}

QString TVmMb_Wf_SegmentFrame::queryFailed(const QString& error) const
{
    return kQueryFailedNote.arg(PageTitle(), error);
}

void TVmMb_Wf_SegmentFrame::DoInternalCalculations()
{
    TVmCustomReportSegment::DoInternalCalculations();
    bMarbelHasData = false;
    bNoDataExists = false;
    abort = false;
    FFailed = false;
    Run run(VelmorClient());
    // Stays false if the run fails. It turns true when a query finds no farms or at the end of
    // PrintTo.
    run.client.FCurrRepFinishedOk = false;
    run.columnCode = VmMb_ReportControls.reportcolcode;
    try {
        FRunSuffix = uniqueRunSuffix(VmMb_ReportControls);
        // Comes before selectColumns, because net-return columns are taken from the used groups
        // that this call builds.
        run.useNetList = selectNetList(run);
        selectColumns(run);
        run.ok = Form() == TMbFrameForm::Table ? openTableForm(run) : openSortViewForm(run);
        if (run.ok)
            farmLoop(run);
    } catch (const std::exception& e) {
        // An exception from any step above ends as a note on the page, so a report of several
        // pages can go on.
        fail(queryFailed(QString::fromUtf8(e.what())));
        run.ok = false;
    }
    // Stands after the try block so that a failed run drops its views as well, and after farmLoop
    // because the item passes still read from the sort view.
    DropRunViews();
    // The farm rows are summed: the page prints from its sums, and the
    // next page needs the room.
    for (TClientDataSet* d : run.data)
        d->Close();
    // Derive sees only sums of a complete run. A run without data neither derives nor aborts;
    // PrintTo handles it.
    if (run.ok && !FFailed)
        Derive();
    else if (!bNoDataExists)
        abort = true;
    bMarbelHasData = true;
}

// The used farm net-return groups: every group after "All" when "All" is
// checked, else the checked ones; none when "All" is checked and the
// columns are not the net-return groups.
bool TVmMb_Wf_SegmentFrame::selectNetList(Run& run)
{
    cdsUsedNetList.reset();
    TClientDataSet* groups = run.client.RunTimeOptions().RTcdsRepOptFmNetRet();
    if (!groups || !groups->Active())
        return false;
    TClientDataSet rows;
    // The clone shares the rows but has its own cursor and no filter, so walking it does not move
    // the option page's list.
    rows.CloneCursor(groups, true);
    const bool allChecked = firstRowIsCheckedAll(rows);
    rows.First();
    // The first row's SortReverse speaks for the whole list and decides whether the sort view is
    // read by descending net value.
    run.netSortReverse = !rows.Eof() && rows.FieldByName(QStringLiteral("SortReverse"))->AsBoolean();
    if (run.columnCode != kColFarmNetReturn && allChecked)
        return false;
    // From here on an empty list differs from none: null means that no net-return groups are in
    // use.
    cdsUsedNetList = std::make_unique<TClientDataSet>();
    CopyFieldDefs(groups, cdsUsedNetList.get(), true);
    cdsUsedNetList->SetLogChanges(false);
    if (rows.Eof())
        return true;
    // Starts with Next to step over the "All" row, whether it is checked or not.
    for (rows.Next(); !rows.Eof(); rows.Next()) {
        if (!allChecked && !rows.FieldByName(kChecked)->AsBoolean())
            continue;
        CopyCurrentRecord(&rows, cdsUsedNetList.get(), QString(), 0);
        cdsUsedNetList->Edit();
        // The copy has no "All" row, so columnFilterFor picks "Checked <> 0" for it. With "All"
        // checked the groups arrive unchecked, and without this line that filter would hide all of
        // them.
        cdsUsedNetList->FieldByName(kChecked)->SetAsBoolean(true);
        cdsUsedNetList->Post();
    }
    return true;
}

// The column definitions of the report column code, filtered to the rows
// that are columns; the option pages' datasets keep their own cursor and
// filter.
void TVmMb_Wf_SegmentFrame::selectColumns(Run& run)
{
    cdsSortByItems.reset();
    TdmVelmorDbClient& c = run.client;
    // cdsSortByItems stays null. The open steps then return true, farmLoop stops at the empty
    // column set, and PrintTo reports too few farms.
    if (run.columnCode == 0)
        return;
    if (run.columnCode == kColStateCounty) {
        TClientDataSet* counties = c.RunTimeOptions().RTcdsRepOptStCnty();
        if (!counties || !counties->Active())
            return;
        TClientDataSet rows;
        rows.CloneCursor(counties, true);
        // Taken while the "All" row is still visible, and kept for the copy below.
        const QString filter = columnFilterFor(rows);
        rows.SetFilter(filter);
        rows.SetFiltered(true);
        cdsSortByItems = std::make_unique<TClientDataSet>();
        CopyFieldDefs(counties, cdsSortByItems.get(), true);
        cdsSortByItems->SetLogChanges(false);
        int copied = 0;
        for (rows.First(); !rows.Eof() && copied < kMaxCountyColumns; rows.Next(), ++copied)
            CopyCurrentRecord(&rows, cdsSortByItems.get(), QString(), 0);
        // The columns past the limit are left out of the page, and the note tells the reader so.
        if (rows.RecordCount() > kMaxCountyColumns)
            AddNote(kCountyColumnsCutNote.arg(PageTitle()));
        // The filter is reused, not worked out again. With "All" checked the copy holds only
        // unchecked rows and no "All" row, so columnFilterFor would answer "Checked <> 0" and hide
        // every county.
        cdsSortByItems->SetFilter(filter);
        cdsSortByItems->SetFiltered(true);
        run.allRowsAreColumns = filter == kAllColumnsFilter;
        // Counties are placed by this fixed column, not by the ColumnDesc of the rows as the other
        // lists are.
        run.sortColumn = kStateCountySortColumn;
        run.sortAlias = kStateCountySortColumn;
        return;
    }
    if (run.columnCode == kColYearsReversed) {
        if (!c.RunTimeOptions().RTcdsRepOptYears() || !c.RunTimeOptions().RTcdsRepOptYears()->Active())
            return;
        cdsSortByItems = std::make_unique<TClientDataSet>();
        CopyCdsReversed(c.RunTimeOptions().RTcdsRepOptYears(), cdsSortByItems.get());
    } else if (run.columnCode == kColLvstNetReturn) {
        // A copy: the groups' percentile bounds become net returns of this
        // run's farms, and the option list keeps its percentiles.
        TClientDataSet* groups = c.RunTimeOptions().RTcdsRepOptLvNetRet();
        if (!groups || !groups->Active())
            return;
        TClientDataSet rows;
        rows.CloneCursor(groups, true);
        cdsSortByItems = std::make_unique<TClientDataSet>();
        CopyFieldDefs(groups, cdsSortByItems.get(), true);
        cdsSortByItems->SetLogChanges(false);
        for (rows.First(); !rows.Eof(); rows.Next())
            CopyCurrentRecord(&rows, cdsSortByItems.get(), QString(), 0);
    } else {
        TClientDataSet* source = columnSource(c, run.columnCode, cdsUsedNetList.get());
        if (!source || !source->Active())
            return;
        cdsSortByItems = std::make_unique<TClientDataSet>();
        // The clone shares its rows with the source. For net-return columns this is needed:
        // convertNetBounds rewrites cdsUsedNetList, and the columns see the new bounds. For the
        // option lists it means that nothing may edit cdsSortByItems here.
        cdsSortByItems->CloneCursor(source, true);
    }
    const QString filter = columnFilterFor(*cdsSortByItems);
    cdsSortByItems->SetFilter(filter);
    cdsSortByItems->SetFiltered(true);
    run.allRowsAreColumns = filter == kAllColumnsFilter;
    cdsSortByItems->First();
    if (!cdsSortByItems->Eof()) {
        // The first visible row names the sort column for all columns of the page.
        run.sortColumn = cdsSortByItems->FieldByName(QStringLiteral("ColumnDesc"))->AsString();
        const TField* alias = cdsSortByItems->FindField(QStringLiteral("OrderDesc"));
        run.sortAlias = alias ? alias->AsString() : QString();
    }
}

// One query per table, opened into the client's generic datasets; every
// table must list the farm-years of the first.
bool TVmMb_Wf_SegmentFrame::openTableForm(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    const QStringList tables = Tables();
    TClientDataSet* const generic[] = {c.cdsGeneric,  c.cdsGeneric2, c.cdsGeneric3,
                                       c.cdsGeneric4, c.cdsGeneric5, c.cdsGeneric6};
    // The tables go into the client's six generic datasets, so a page must name between one and
    // six. The exception becomes a note in DoInternalCalculations.
    if (tables.isEmpty() || tables.size() > int(std::size(generic)))
        throw Exception(QStringLiteral("%1 tables").arg(tables.size()));
    if (!cdsSortByItems)
        return true; // no column: the page finds too few farms
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    // A panel-data report reads the farms present in every selected year:
    // each table joined to the panel's farms with their year counts.
    QString panelFarms;
    if (VmMb_ReportControls.PanelDataReport) {
        PanelDataViewFlags flags;
        panelFarms = WorkingName(kPanelFarmsViewBase);
        CreatePanelDataFarmIdView(WorkingName(kPanelLvstViewBase), WorkingName(kPanelFmGeninViewBase),
                                  WorkingName(kPanelCountViewBase), panelFarms, flags);
        // A panel without farms is an empty result, not a failure: the report counts as finished
        // and no error note is written.
        if (!flags.bStillOK) {
            if (flags.bNoDataExists) {
                bNoDataExists = true;
                c.FCurrRepFinishedOk = true;
            } else {
                fail(queryFailed(flags.Error));
            }
            return false;
        }
    }
    QStringList texts;
    for (const QString& table : tables) {
        // The panel statement takes neither the net-return groups nor the range of report IDs; its
        // farms come from the panel view made above.
        texts << (panelFarms.isEmpty()
                      ? BuildFarmTableReportSql(dialect, source, table, run.columnCode, cdsSortByItems.get(),
                                                cdsUsedNetList.get(), VmMb_ReportControls.iMinReportID,
                                                VmMb_ReportControls.iMaxReportID, c.FCurrRepDataSource,
                                                c.FCnI_MarketOrCost, true, true, QString())
                      : BuildPanelTableSql(dialect, source, table, run.columnCode, cdsSortByItems.get(),
                                           c.FCurrRepDataSource, c.FCnI_MarketOrCost, panelFarms, QString()));
    }
    for (int i = 0; i < texts.size(); ++i) {
        QString error;
        if (!OpenGenericCds(c.ProgramState(), generic[i], texts[i], &error)) {
            fail(queryFailed(error));
            return false;
        }
        // Added only once it is open, in the order of Tables(), so the page's first table becomes
        // the main dataset.
        run.data.push_back(generic[i]);
    }
    // Equal counts let farmLoop step all datasets together without one ending early. That the rows
    // belong to the same farm-years is checked there, row by row.
    const int count = run.data.front()->RecordCount();
    for (TClientDataSet* d : run.data) {
        if (d->RecordCount() != count) {
            fail(kRowsNotPairedNote.arg(PageTitle()));
            return false;
        }
    }
    // Returns false without calling fail, so the page ends as one without data instead of
    // aborting.
    if (count == 0) {
        bNoDataExists = true;
        c.FCurrRepFinishedOk = true;
        return false;
    }
    return true;
}

// The sort view of every farm-year's sort and net value, the net-return
// bounds turned from percentiles into net values, and the page's table
// joined to the view.
bool TVmMb_Wf_SegmentFrame::openSortViewForm(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    if (!cdsSortByItems)
        return true;
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    QString view = WorkingName(kSortViewBase);
    // Livestock columns take each farm's value from the livestock filter
    // view; the farm view sorts by the year, as it does for the size
    // groups, since an enterprise sum over all farms is no farm's value.
    TClientDataSet* sortRows = cdsSortByItems.get();
    // Declared outside the branch because sortRows may point to it until the view's statement is
    // built.
    TClientDataSet yearSort;
    if (livestockColumns(run.columnCode)) {
        CopyFieldDefs(cdsSortByItems.get(), &yearSort, true);
        yearSort.SetLogChanges(false);
        cdsSortByItems->First();
        if (!cdsSortByItems->Eof()) {
            // Only the first visible group is copied, since one row is enough to name the sort
            // column; the option rows themselves are not changed.
            CopyCurrentRecord(cdsSortByItems.get(), &yearSort, QString(), 0);
            yearSort.Edit();
            yearSort.FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("HdbMainData"));
            yearSort.FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(QStringLiteral("Year"));
            yearSort.FieldByName(QStringLiteral("OnlyIncludeIf"))->SetAsBoolean(false);
            yearSort.FieldByName(QStringLiteral("SortValueIsCalc"))->SetAsBoolean(false);
            yearSort.Post();
            sortRows = &yearSort;
        }
    }
    const QString viewSql =
        BuildFarmSortItemSql(dialect, source, QStringLiteral("FM_Genin"), sortRows, cdsUsedNetList.get(),
                             VmMb_ReportControls.iMinReportID, VmMb_ReportControls.iMaxReportID, c.FCurrRepDataSource,
                             true, VmMb_ReportControls);
    QString error;
    if (!CreateRunView(view, viewSql, &error)) {
        fail(queryFailed(error));
        return false;
    }
    // On success view names the joined view, so the statements below read only farms that run the
    // enterprise, with the livestock value as their sort value.
    if (livestockColumns(run.columnCode) && !joinLivestockFilter(run, view))
        return false;
    if (run.useNetList) {
        // The farms must come in the order in which the percentile bounds run, because
        // convertPercentileBounds scans forward only.
        const QString order = run.netSortReverse ? QStringLiteral(" order by TheNetIncItem desc")
                                                 : QStringLiteral(" order by TheNetIncItem");
        if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, QStringLiteral("select * from ") + view + order, &error)) {
            fail(SummedDataErrorNote() + QStringLiteral(" ") + error);
            return false;
        }
        if (c.cdsGeneric->IsEmpty()) {
            bNoDataExists = true;
            c.FCurrRepFinishedOk = true;
            return false;
        }
        // Has to finish before openSortViewPasses, which opens the first farm table into the same
        // cdsGeneric.
        if (!convertNetBounds(run, *c.cdsGeneric))
            return false;
    }
    return openSortViewPasses(run, view);
}

// Each pass's tables joined to the sort view in the farms' order; the farm
// pass's tables must list the same farm-years.
bool TVmMb_Wf_SegmentFrame::openSortViewPasses(Run& run, const QString& view)
{
    // Pass 0 holds the farm tables, opened now and read side by side. Later passes are kept as
    // statements only and read one after the other in itemPass, so their rows do not fill memory
    // together.
    TdmVelmorDbClient& c = run.client;
    TClientDataSet* const generic[] = {c.cdsGeneric,  c.cdsGeneric2, c.cdsGeneric3,
                                       c.cdsGeneric4, c.cdsGeneric5, c.cdsGeneric6};
    const std::vector<TMbSortViewPass> passes = SortViewPasses();
    size_t next = 0;
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        for (const TMbJoinedTable& joined : passes[pass].tables) {
            if (next >= std::size(generic))
                throw Exception(QStringLiteral("more than %1 tables").arg(std::size(generic)));
            const QString& table = joined.table;
            // The view's four columns come first, then the whole table, so a row carries its own
            // sort value, net value, organization and year.
            QString sql = QStringLiteral("select ") + view + QStringLiteral(".TheSortByItem, ") + view +
                QStringLiteral(".TheNetIncItem, ") + view + QStringLiteral(".OrganizationId, ") + view +
                QStringLiteral(".Year, ") + table + QStringLiteral(".* from ") + view + QStringLiteral(", ") + table +
                QStringLiteral(" where ") + view + QStringLiteral(".HdbMainDataId = ") + table +
                QStringLiteral(".HdbMainDataId");
            // The brackets keep an "or" inside the condition from loosening the join to the view.
            if (!joined.condition.isEmpty())
                sql += QStringLiteral(" and (") + joined.condition + QStringLiteral(")");
            // The same order for all farm tables is what lets farmLoop pair their rows.
            sql += QStringLiteral(" order by ") + view + QStringLiteral(".HdbMainDataId");
            QString error;
            if (pass == 0) {
                TClientDataSet* data = generic[next++];
                if (!OpenGenericCds(c.ProgramState(), data, sql, &error)) {
                    fail(queryFailed(error));
                    return false;
                }
                run.data.push_back(data);
                continue;
            }
            // A statement the database refuses fails the page before any
            // farm is summed, as when every pass was read at once.
            if (!c.ProgramState().StartedFromLdplus()) {
                try {
                    // Built only to have the database check the statement, and dropped at once
                    // without reading a row.
                    SqlStatement prepared(Reporter()->VmDbConn()->DatabaseConnection().Connection(), sql);
                } catch (const Exception& e) {
                    fail(queryFailed(e.Message()));
                    return false;
                }
            }
            // The pass number goes with the statement so that AddItemRow can tell which pass a row
            // belongs to.
            run.items.push_back({int(pass), sql});
        }
    }
    if (run.data.empty())
        throw Exception(QStringLiteral("no farm pass"));
    const int count = run.data.front()->RecordCount();
    for (TClientDataSet* d : run.data) {
        if (d->RecordCount() != count) {
            fail(kRowsNotPairedNote.arg(PageTitle()));
            return false;
        }
    }
    if (count == 0) {
        bNoDataExists = true;
        c.FCurrRepFinishedOk = true;
        return false;
    }
    return true;
}

std::optional<QStringList> TVmMb_Wf_SegmentFrame::TablesRead() const
{
    // A sort-view page answers with an empty list, whatever its passes name; a table page gives
    // its tables and the farm-year table they belong to.
    if (Form() == TMbFrameForm::SortView)
        return QStringList();
    return Tables() << QStringLiteral("HdbMainData");
}

std::vector<TMbSortViewPass> TVmMb_Wf_SegmentFrame::SortViewPasses() const
{
    // A page that does not override this has one farm pass over its first table, without a
    // condition and without item passes.
    return {{{{Tables().value(0), QString()}}, true}};
}

QString TVmMb_Wf_SegmentFrame::SummedDataErrorNote() const
{
    return kSummedDataError;
}

// The farms of the livestock columns: those of the farm view that run the
// report's livestock enterprise, each with its enterprise's net return per
// unit (times 1000) and size from the livestock filter view, the column's
// one as its sort value.  The net-return groups' percentiles become net
// returns of these farms.  View names the joined view afterwards.
bool TVmMb_Wf_SegmentFrame::joinLivestockFilter(Run& run, QString& view)
{
    TdmVelmorDbClient& c = run.client;
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    const QString livestock = WorkingName(kLivestockViewBase);
    QString error;
    if (!CreateRunView(livestock,
                       BuildLvstNetRetFilterSql(dialect, source, VmMb_ReportControls.userlvsthistcode,
                                                VmMb_ReportControls.iMinReportID, VmMb_ReportControls.iMaxReportID,
                                                c.RunTimeOptions().RTcdsRepOptLvNetRet()),
                       &error)) {
        fail(queryFailed(error));
        return false;
    }
    // Picks which of the view's two figures is repeated as TheSortByItem: net return for the
    // net-return columns, size for the size groups.
    const QString value = run.columnCode == kColLvstNetReturn ? QStringLiteral("lvnetret") : QStringLiteral("lventsize");
    const QString joined = WorkingName(kFarmLivestockViewBase);
    const QString sql = QStringLiteral("Select ") + livestock + QStringLiteral(".lvnetret, ") + livestock +
        QStringLiteral(".lventsize, ") + livestock + QLatin1Char('.') + value + QStringLiteral(" AS TheSortByItem, ") +
        view + QStringLiteral(".HdbMainDataId, ") + view + QStringLiteral(".TheNetIncItem, ") + view +
        QStringLiteral(".OrganizationId, ") + view + QStringLiteral(".Year from ") + livestock + QStringLiteral(", ") +
        view + QStringLiteral(" where ") + livestock + QStringLiteral(".HdbMainDataId = ") + view +
        QStringLiteral(".HdbMainDataId");
    if (!CreateRunView(joined, sql, &error)) {
        fail(queryFailed(error));
        return false;
    }
    // Changes the caller's variable. From here on the farm view is read only through the joined
    // one.
    view = joined;
    // Size groups keep their bounds as they are; only the net-return groups hold percentiles to
    // convert.
    if (run.columnCode != kColLvstNetReturn || !cdsSortByItems)
        return true;
    bool reverse = false;
    // Read from the option list itself, because cdsSortByItems is filtered and may not show the
    // list's first row.
    if (TClientDataSet* groups = c.RunTimeOptions().RTcdsRepOptLvNetRet(); groups && groups->Active()) {
        TClientDataSet rows;
        rows.CloneCursor(groups, true);
        rows.First();
        reverse = !rows.Eof() && rows.FieldByName(QStringLiteral("SortReverse"))->AsBoolean();
    }
    const QString order = reverse ? QStringLiteral(" order by lvnetret desc") : QStringLiteral(" order by lvnetret");
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, QStringLiteral("select lvnetret from ") + view + order,
                        &error)) {
        fail(SummedDataErrorNote() + QStringLiteral(" ") + error);
        return false;
    }
    std::vector<qint64> nets;
    for (c.cdsGeneric->First(); !c.cdsGeneric->Eof(); c.cdsGeneric->Next())
        nets.push_back(qint64(readNumber(*c.cdsGeneric, QStringLiteral("lvnetret"))));
    // Rewrites the copy made in selectColumns, so the option list keeps its percentiles for the
    // next run.
    convertPercentileBounds(nets, *cdsSortByItems);
    return true;
}

// Each group's percentile bounds become the net value (in tenths) of the
// last farm within the bound.
bool TVmMb_Wf_SegmentFrame::convertNetBounds(Run& run, TClientDataSet& ordered)
{
    std::vector<qint64> nets;
    // Tenths rounded to whole numbers: 12.34 becomes 123. placeFarm scales a farm's value in the
    // same way, so the farm that set a bound compares as equal to it.
    for (ordered.First(); !ordered.Eof(); ordered.Next())
        nets.push_back(Round(10 * readNumber(ordered, QStringLiteral("TheNetIncItem"))));
    convertPercentileBounds(nets, *cdsUsedNetList);
    return run.ok;
}

// The farm's column (-1: left out).  False when the page cannot place
// farms at all (its sort column is missing from the rows).
bool TVmMb_Wf_SegmentFrame::placeFarm(Run& run, int k, int n, const TDataSet& main, int& column)
{
    // A true result with column still at -1 means that this farm is skipped and the run goes on;
    // only false stops the page.
    column = -1;
    const bool netColumns = run.columnCode == kColFarmNetReturn;
    if (Form() == TMbFrameForm::SortView) {
        double sortValue = readNumber(main, "TheSortByItem");
        double netValue = readNumber(main, "TheNetIncItem");
        // Once the groups' bounds have been turned into tenths, the farm's net value must be in
        // tenths too. For net-return columns the same holds for the sort value, as those columns
        // are the converted groups.
        if (run.useNetList) {
            netValue = double(Round(10 * netValue));
            if (netColumns)
                sortValue = double(Round(10 * sortValue));
        }
        // Kept in a field before the filter is asked, so the page's own code can use the value of
        // the farm in hand.
        FFarmSortValue = sortValue;
        // With net-return columns the groups are the columns themselves, so filtering by them
        // first would be a second test of the same bounds.
        if (!netColumns && !FNetList.Passes(netValue))
            return true;
        // The sort view is placed by value alone, so place and count are given as 1 of 1; this is
        // also why itemPass may call with such numbers.
        column = FColumns.Place(1, 1, sortValue);
        return true;
    }
    double sortValue = 0;
    if (run.columnCode == kColYears) {
        sortValue = readNumber(main, "Year");
    } else if (!FColumns.UsesPositions() && !netColumns) {
        // The alias is tried first, then the plain column name. If neither is in the row, no farm
        // can be placed, and the page fails instead of putting all of them at 0.
        bool found = false;
        if (!run.sortAlias.isEmpty())
            sortValue = readNumber(main, run.sortAlias, &found);
        if (!found)
            sortValue = readNumber(main, run.sortColumn, &found);
        if (!found) {
            fail(queryFailed(QStringLiteral("no column ") + run.sortColumn));
            return false;
        }
    }
    // Net-return groups are groups of places in the net order, whatever
    // their rows say about positions.
    if (netColumns)
        sortValue = MbPositionPercentile(k, n);
    FFarmSortValue = sortValue;
    // In this form the groups still hold percentiles, so the farm's place is tested and not its
    // net value. The rows therefore have to arrive in net order when groups are in use.
    if (!netColumns && !FNetList.Passes(MbPositionPercentile(k, n)))
        return true;
    column = FColumns.Place(k, n, sortValue);
    return true;
}

void TVmMb_Wf_SegmentFrame::farmLoop(Run& run)
{
    // Counts and sums are cleared before the early return below, so a page without columns does
    // not keep figures of an earlier calculation.
    numfarms.fill(0);
    ZeroSums();
    // Built after the open steps, because the bounds in both lists may only then have become
    // values.
    FColumns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    FNetList = TMbNetReturnList::FromDataSet(cdsUsedNetList.get());
    if (FColumns.Empty() || run.data.empty())
        return;
    TClientDataSet* main = run.data.front();
    const int n = main->RecordCount();
    for (TClientDataSet* d : run.data)
        d->First();
    // Holds pointers to the datasets, so the one object shows the current farm each time they step
    // on.
    const TMbFarmRows farm(std::vector<TDataSet*>(run.data.begin(), run.data.end()));
    int unread = 0;
    QString unreadColumn;
    // The place k counts from 1 to n and goes up for skipped farms too, since a farm's percentile
    // is its place among all rows read.
    for (int k = 1; !main->Eof(); ++k) {
        // Rows pair up by farm-year, never by position alone.
        const QVariant key = keyOf(*main);
        for (size_t i = 1; i < run.data.size(); ++i) {
            if (keyOf(*run.data[i]) != key) {
                fail(kRowsNotPairedNote.arg(PageTitle()));
                run.ok = false;
                return;
            }
        }
        int column = -1;
        if (!placeFarm(run, k, n, *main, column)) {
            run.ok = false;
            return;
        }
        if (column >= 1) {
            QString failed;
            // The farm is read completely before it is counted or added, so an unreadable one
            // changes neither the farm count nor the sums. Only the first failing column is
            // remembered for the note.
            if (ReadFarm(farm, &failed)) {
                MbCount(numfarms, column);
                AddFarm(column);
            } else if (++unread == 1) {
                unreadColumn = failed;
            }
        }
        // All datasets step together, also after a skipped or unread farm; otherwise the next key
        // comparison would fail the page.
        for (TClientDataSet* d : run.data)
            d->Next();
        LongRun::Yield();
    }
    // The farms are summed: their rows make room for the item rows.
    for (TClientDataSet* d : run.data)
        d->Close();
    // Runs after the farm rows are closed, which also frees cdsGeneric2 for itemPass.
    for (const auto& [pass, sql] : run.items) {
        if (!itemPass(run, pass, sql, unread, unreadColumn)) {
            run.ok = false;
            return;
        }
    }
    // One note for the whole page, covering farms and item rows together.
    if (unread > 0)
        AddNote(kRowUnreadNote.arg(PageTitle()).arg(unread).arg(unreadColumn));
    if (FColumns.BadColumnSeen())
        AddNote(kBadColumnNote.arg(PageTitle()));
}

// One item pass, its rows placed and added as they are read; False when
// the page fails (the statement, or its sort column, is missing).
bool TVmMb_Wf_SegmentFrame::itemPass(Run& run, int pass, const QString& sql, int& unread, QString& unreadColumn)
{
    // Shared by all calls of addRows. Once a row cannot be placed, the rows of later portions are
    // left alone as well.
    bool placed = true;
    const auto addRows = [&](TDataSet& rows) {
        for (; placed && !rows.Eof(); rows.Next()) {
            LongRun::Yield();
            int column = -1;
            // Item passes exist only in the sort-view form, where place and count are not looked
            // at.
            if (!placeFarm(run, 1, 1, rows, column)) {
                placed = false;
                return;
            }
            QString failed;
            // The count goes up only when AddItemRow fails. It continues from the farm loop, so a
            // column already named there stays the one in the note. numfarms is not touched, as
            // the farm was counted in the farm pass.
            if (column >= 1 && !AddItemRow(pass, rows, column, &failed) && ++unread == 1)
                unreadColumn = failed;
        }
    };
    TdmVelmorDbClient& c = run.client;
    if (c.ProgramState().StartedFromLdplus()) {
        // The remote service sends a pass whole.
        QString error;
        if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric2, sql, &error)) {
            fail(queryFailed(error));
            return false;
        }
        c.cdsGeneric2->First();
        addRows(*c.cdsGeneric2);
        c.cdsGeneric2->Close();
        return placed;
    }
    TSqlQuery rows;
    rows.SetConnection(&Reporter()->VmDbConn()->DatabaseConnection().Connection());
    rows.SetSQL(sql);
    try {
        // At 32 rows a farm-year a portion of 4096 holds 128 farm-years. addRows is called again
        // for further portions and goes on with the same sums.
        rows.OpenInPortions(kItemPassPortionRows, [&] { addRows(rows); });
    } catch (const Exception& e) {
        fail(queryFailed(e.Message()));
        return false;
    }
    return placed;
}

void TVmMb_Wf_SegmentFrame::Print()
{
    TMbEnginePageSink sink(Engine());
    PrintTo(sink);
}

void TVmMb_Wf_SegmentFrame::PrintTo(TMbPageSink& sink)
{
    // In a batch the note is left out, and the column count further down decides how the page
    // ends.
    if (bNoDataExists && !VmMb_DoingBatchReps) {
        AddNote(kNoDataNote);
        return;
    }
    // A failed calculation has said why; a page of zeros would hide it.
    if (FFailed)
        return;
    const TReportControlData& rc = VmMb_ReportControls;
    const i_reportarray& counts = PageFarmCounts();
    // The average takes one column if it is wanted and enough farms are on the page. With a
    // minimum of 5, columns of 7, 3 and 5 farms and 15 in all, the page has two columns and the
    // average, three in total.
    int totalColumns = rc.showaveragecol && counts[size_t(kAllFarmsColumn)] >= rc.iMinimumFarms ? 1 : 0;
    for (int j = 0; j < kReportColumns; ++j) {
        if (counts[size_t(j)] >= rc.iMinimumFarms)
            ++totalColumns;
    }
    TdmVelmorDbClient& client = VelmorClient();
    if (totalColumns > 0 && PageHasRows()) {
        TMbPageStart start;
        start.title = PageTitle();
        start.totalColumns = totalColumns;
        start.farmCounts = counts;
        // Depends on the number of columns just counted, and when it is on it overrides the page's
        // own header type.
        start.twoValueMode = PageTwoValueMode(totalColumns);
        start.headerType = start.twoValueMode ? htBalsheet : PageHeaderType();
        start.lineCount = PageLineCount();
        // Borrowed for the heading texts; the sink must not keep it beyond the page's calculation
        // data.
        start.definitions = cdsSortByItems.get();
        start.sortDescription = SortDescription();
        start.helpContext = FHelpContext;
        start.batch = VmMb_DoingBatchReps;
        start.headingsInRows = PageWritesHeadings();
        sink.StartPage(start, rc);
        for (const TMbPageRow& row : PageRows())
            sink.WriteRow(row);
        sink.EndPage(counts, FColumns.DefinitionCount(), rc, VmMb_QueryDesc);
    } else {
        if (!VmMb_DoingBatchReps)
            AddNote(kTooFewFarmsNote);
        // Too few farms ends the page without output, yet the report still counts as finished
        // below.
        abort = true;
    }
    client.FCurrRepFinishedOk = true;
}

QString TVmMb_Wf_SegmentFrame::SortDescription() const
{
    // A Marbel reporter supplies its own text. For another reporter the connection's current sort
    // is used, or an empty text without a connection.
    if (const auto* marbel = dynamic_cast<const TVmMarbelReporter*>(Reporter()))
        return marbel->GetReportSortedByDesc();
    TVmLocalDatabaseFile* db = Reporter()->VmDbConn();
    return db ? db->CurrentRepSort() : QString();
}
