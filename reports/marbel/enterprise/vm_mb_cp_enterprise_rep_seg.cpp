/*
 * Calculates and prints the crop enterprise page. A calculation picks the column definitions,
 * creates database views from the report criteria, adds the crop rows of the general view into
 * sums, and then adds expense totals from the direct and overhead views. Run carries the names and
 * codes of one calculation, while sums, cdsSortByItems and cdsUsedNetList stay on the segment for
 * later steps and for printing. PrintTo needs a finished calculation; it names and lumps the
 * expenses once and sends the page to a sink. The queries share the client's cdsGeneric, so each
 * result must be used up before the next one is opened.
 */
#include "reports/marbel/enterprise/vm_mb_cp_enterprise_rep_seg.h"

#include <QRegularExpression>

#include "core/dm_ld_set_file_client.h"
#include "core/orsel_cds_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_criteria_texts.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/sql/percentile_values.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_columns.h"
#include "reports/marbel/enterprise/enterprise_texts.h"
#include "reports/marbel/vm_marbel_reporter.h"
#include "reports/marbel/wholefarm/mb_column_placement.h"
#include "reports/marbel/wholefarm/mb_page_rows.h"
#include "reports/marbel/wholefarm/mb_page_sink.h"

// The database column that holds a crop row's value for a column code, the
// extra column the expense views carry, and the definitions' source.
struct CropColumnKind
{
    int code;
    const char* field;
    const char* extra;
    // Null for the previous crop, which has no option set; selectColumns returns before it would
    // call through this pointer.
    TClientDataSet* (VelmorDbRunTimeOptions::*source)() const;
};

namespace {

const QString kAll = QStringLiteral("All");
const QString kChecked = QStringLiteral("Checked");
constexpr int kPrevCropColumns = 5;
// Stands in as the crop code of the "All Other" column: buildPreviousCropColumns stores it as
// LeftValue, and addCropRows gives it to rows whose previous crop has no column.
constexpr int kAllOtherPrevCrops = 1000;

const CropColumnKind kColumnKinds[] = {
    {kColYears, "Year", "", &VelmorDbRunTimeOptions::RTcdsRepOptYears},
    {kColYearsReversed, "Year", "", &VelmorDbRunTimeOptions::RTcdsRepOptYears},
    {kColStateCounty, "StateCounty", "", &VelmorDbRunTimeOptions::RTcdsRepOptStCnty},
    {kColCropTenure, "CropTenureCode", "CropTenureCode", &VelmorDbRunTimeOptions::RTcdsRepOptCpTenure},
    {kColCropNetReturn, "OverallNet", "", &VelmorDbRunTimeOptions::RTcdsRepOptCpNetRet},
    {kColCropEntSize, "TotalAcres", "", &VelmorDbRunTimeOptions::RTcdsRepOptCpEntSize},
    {kColCropPractice, "CropType", "CropType", &VelmorDbRunTimeOptions::RTcdsRepOptCpPractice},
    {kColCropTillage, "TillageSystem", "TillageSystem", &VelmorDbRunTimeOptions::RTcdsRepOptCpTillage},
    {kColCropRowWidth, "RowWidth", "RowWidth", &VelmorDbRunTimeOptions::RTcdsRepOptCpRowWidth},
    {kColCropGmoTech, "GmoTechnology", "GmoTechnology", &VelmorDbRunTimeOptions::RTcdsRepOptCpGMOtech},
    {kColCropOrgTransition, "OrganicTransition", "OrganicTransition", &VelmorDbRunTimeOptions::RTcdsRepOptCpOrgTran},
    {kColCropManure, "Manure", "Manure", &VelmorDbRunTimeOptions::RTcdsRepOptCpManure},
    {kColCropCoverCrop, "CoverCrop", "CoverCrop", &VelmorDbRunTimeOptions::RTcdsRepOptCpCoverCrop},
    {kColCropPreviousCrop, "PreviousCrop", "PreviousCrop", nullptr},
};

// Gives null for a code not in the table. Callers must test for it: buildViews then uses no extra
// column and expenseLists falls back to "Year".
const CropColumnKind* columnKind(int code)
{
    for (const CropColumnKind& k : kColumnKinds) {
        if (k.code == code)
            return &k;
    }
    return nullptr;
}

bool plainName(const QString& name)
{
    // The sort column goes unquoted into an ORDER BY, so it has to look like an identifier of 1 to
    // 64 characters. An empty name fails too, and rowLoop then leaves it out of the sort.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(name).hasMatch();
}

} // namespace

TVmMb_Cp_Enterprise_RepSeg::TVmMb_Cp_Enterprise_RepSeg(TVmCustomReporter* ReportParent)
    : TVmMbEnterpriseSegment(ReportParent)
{
    m_pageTitle = QString::fromLatin1(kCropPageTitle);
}

void TVmMb_Cp_Enterprise_RepSeg::DoInternalCalculations()
{
    // Names TVmCustomReportSegment rather than the direct base class, so an override in
    // TVmMbEnterpriseSegment would not run here.
    TVmCustomReportSegment::DoInternalCalculations();
    // Run is local and ends with this call, so whatever printing needs has to be moved to members
    // before then.
    Run run(VelmorClient());
    RunCalculation(m_pageTitle, QStringLiteral("crop"), [&] {
        startRun(run);
        calculate(run);
    });
}

void TVmMb_Cp_Enterprise_RepSeg::calculate(Run& run)
{
    // The order matters: selectColumns may take the net list as its source, and the view texts
    // need the column definitions. A step that returns false found no data and skips the rest; a
    // failing query throws instead.
    buildUsedNetList(run);
    selectColumns(run);
    if (buildViews(run) && rowLoop(run))
        expenseLists(run);
}

void TVmMb_Cp_Enterprise_RepSeg::startRun(Run& run)
{
    // These members outlive a run. Clearing m_named lets the new expense lists be named and lumped
    // again.
    use_summ = false;
    m_named = false;
    sums = TCropSums{};
    TdmVelmorDbClient& client = run.client;
    client.FCurrRepFinishedOk = false;
    const TReportControlData& rc = VmMb_ReportControls;
    run.setup = setupClient();
    run.columnCode = rc.reportcolcode;
    run.cropCode = rc.reporthistcode;
    run.organic = rc.bIsOrganic;
    run.tenureCode = MyCropReportInfo ? MyCropReportInfo->iTenureCode : 0;
    // Default price of the crop, when the report asks for it and the
    // price table has one.
    if (rc.bUseDefaultPrice && client.cdsCp_Price && client.cdsCp_Price->Active() &&
        client.cdsCp_Price->Locate(QStringLiteral("HistoricCode"), run.cropCode))
        run.defaultPrice = client.cdsCp_Price->FieldByName(QStringLiteral("ValuePerUnit"))->AsFloat();
    // Working names unique to this run and process.
    run.suffix = EnterpriseRunSuffix(rc);
    run.vIncAcres = QStringLiteral("sumincacres") + run.suffix;
    run.vGenInfo = QStringLiteral("sumgeninfo") + run.suffix;
    run.vDirInfo = QStringLiteral("sumdirinfo") + run.suffix;
    run.vOvhInfo = QStringLiteral("sumovhinfo") + run.suffix;
    // Tenure text of the title.
    sReportTitleAddOn.clear();
    if (TClientDataSet* tenures = client.RunTimeOptions().RTcdsRepOptCpTenure(); tenures && tenures->Active()) {
        // Walking a clone leaves the cursor of the shared option set where it was.
        TClientDataSet rows;
        rows.CloneCursor(tenures, true);
        QStringList names;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const int id = rows.FieldByName(QStringLiteral("SubCategoryID"))->AsInteger();
            const QString desc = rows.FieldByName(QStringLiteral("Description"))->AsString();
            // A fixed tenure code gives one name, or none if its description is "All". Otherwise
            // the checked rows after the first are joined, so rows "A" and "B" give "A, B". When
            // the columns are tenures themselves, the title names none.
            if (run.tenureCode != 0) {
                if (id == run.tenureCode && desc != kAll)
                    names = QStringList{desc};
            } else if (run.columnCode != kColCropTenure && rows.RecNo() > 1 &&
                       rows.FieldByName(kChecked)->AsBoolean()) {
                names << desc;
            }
        }
        sReportTitleAddOn = names.join(QStringLiteral(", "));
    }
}

TdmLdSetFileClient* TVmMb_Cp_Enterprise_RepSeg::setupClient() const
{
    // Null without a database connection, so callers test the pointer before using it.
    return Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
}

// The crop net-return groups in use: none when the report is not by net
// return and "All" is checked, else every group after "All" (when "All"
// is checked) or the checked ones.
void TVmMb_Cp_Enterprise_RepSeg::buildUsedNetList(Run& run)
{
    // Later steps test this pointer: when it is null, no net bounds are read and the expense
    // queries get no net groups.
    cdsUsedNetList =
        MakeUsedNetList(run.client.RunTimeOptions().RTcdsRepOptCpNetRet(), run.columnCode == kColCropNetReturn);
}

// The column definitions of the column code.
void TVmMb_Cp_Enterprise_RepSeg::selectColumns(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    run.kind = columnKind(run.columnCode);
    if (!run.kind)
        return;
    // The previous crops worth a column are known only once the general view exists. Here just an
    // empty data set is prepared, with the fields of the net-return options;
    // buildPreviousCropColumns fills it later.
    if (run.columnCode == kColCropPreviousCrop) {
        run.sortColumn = QStringLiteral("PreviousCrop");
        run.prevCropDefs = std::make_unique<TClientDataSet>();
        CopyFieldDefs(c.RunTimeOptions().RTcdsRepOptCpNetRet(), run.prevCropDefs.get(), true);
        // Rows appended later become plain data instead of being logged as pending changes.
        run.prevCropDefs->SetLogChanges(false);
        iPrevCropColCount = 0;
        return;
    }
    // By net return the columns come from the reduced list, so a group left out of it gets no
    // column.
    TClientDataSet* source = run.columnCode == kColCropNetReturn && cdsUsedNetList
        ? cdsUsedNetList.get()
        : (c.RunTimeOptions().*(run.kind->source))();
    TEnterpriseColumns cols = SelectColumnDefinitions(source, run.columnCode);
    cdsSortByItems = std::move(cols.definitions);
    run.allRowsAreColumns = cols.allRowsAreColumns;
    run.sortColumn = cols.sortColumn;
}

// The query texts, the per-farm net and size view with its net-return
// bounds, and the three row views.
bool TVmMb_Cp_Enterprise_RepSeg::buildViews(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    // Net-return groups and size classes depend on a farm's overall net or total acres, which the
    // summary view supplies. Either one therefore turns use_summ on, and this must happen before
    // viewTexts reads it.
    if (cdsUsedNetList) {
        use_summ = true;
        // Sets run.descending, which takeNetBounds needs for its sort order.
        markNetVariable(*cdsUsedNetList, run);
    }
    if (run.columnCode == kColCropEntSize || SomeItemsChecked(c.RunTimeOptions().RTcdsRepOptCpEntSize()))
        use_summ = true;
    const QString extra = run.kind ? QString::fromLatin1(run.kind->extra) : QString();
    const CropViewTexts texts = viewTexts(run, CropCriteriaCds::Of(c), run.vIncAcres, extra, cdsSortByItems.get());
    // The summary view is created first because the other three texts are built with its name. Its
    // net values also turn the percentile bounds into amounts before rows or expenses are compared
    // with them.
    if (use_summ) {
        createView(run.vIncAcres, texts.inc);
        if (cdsUsedNetList && !takeNetBounds(run, run.vIncAcres, *cdsUsedNetList))
            return false;
    }
    createView(run.vGenInfo, texts.gen);
    createView(run.vDirInfo, texts.dir);
    createView(run.vOvhInfo, texts.ovh);
    run.sPrevCropSetList.clear();
    // Has to follow the creation of vGenInfo, which it queries for the crop frequencies.
    if (run.prevCropDefs)
        buildPreviousCropColumns(run);
    return true;
}

void TVmMb_Cp_Enterprise_RepSeg::markNetVariable(TClientDataSet& list, Run& run)
{
    const int variable = VmMb_ReportControls.iEntNetVariable;
    // Variable 3 sorts from high to low and sets SortReverse on every group; 0 to 2 clear it. With
    // a value outside 0 to 3 the flags stay as they were and the order is ascending.
    if (variable >= 0 && variable <= 3) {
        for (list.First(); !list.Eof(); list.Next()) {
            list.Edit();
            list.FieldByName(QStringLiteral("SortReverse"))->SetAsBoolean(variable == 3);
            list.Post();
        }
    }
    run.descending = variable == 3;
}

TVmMb_Cp_Enterprise_RepSeg::CropViewTexts
TVmMb_Cp_Enterprise_RepSeg::viewTexts(Run& run, const CropCriteriaCds& criteria, const QString& incView,
                                      const QString& extra, TDataSet* sortByItems) const
{
    TdmVelmorDbClient& c = run.client;
    const TReportControlData& rc = VmMb_ReportControls;
    const SqlDialect dialect = SqlDialect::ForProgram(c.ProgramState());
    const ReportQuerySource source = ReportQuerySource::Of(*Reporter()->VmDbConn());
    CropViewTexts t;
    // With use_summ the general, direct and overhead texts are all tied to incView, so the three
    // read the same selection. Without it each text applies the criteria itself, and t.inc stays
    // empty because buildViews asks for it only with use_summ.
    if (use_summ) {
        if (c.RunTimeOptions().RTcdsRepOptCpNetRet())
            c.RunTimeOptions().RTcdsRepOptCpNetRet()->First();
        t.inc = BuildCropOverallNetSql(dialect, source, run.cropCode, run.organic, run.tenureCode, run.columnCode,
                                       c.RunTimeOptions().RTcdsRepOptCpNetRet(),
                                       c.RunTimeOptions().RTcdsRepOptCpEntSize(), sortByItems, criteria,
                                       c.RunTimeOptions().RTcdsRepOptYears(), rc.iMinReportID, rc.iMaxReportID, rc);
        t.gen = BuildCropNetReturnTableSql(dialect, source, run.cropCode, run.organic, run.tenureCode,
                                           QStringLiteral("CP_Genin"), incView, run.columnCode, criteria,
                                           c.RunTimeOptions().RTcdsRepOptYears(), rc.iMinReportID, rc.iMaxReportID, rc);
        t.dir = BuildCropNetReturnJoinSql(dialect, source, run.cropCode, run.organic, run.tenureCode, extra,
                                          QStringLiteral("CP_Direx"), incView, criteria, rc);
        t.ovh = BuildCropNetReturnJoinSql(dialect, source, run.cropCode, run.organic, run.tenureCode, extra,
                                          QStringLiteral("CP_Ovhex"), incView, criteria, rc);
        return t;
    }
    t.gen =
        BuildCropReportDataSql(dialect, source, QString(), QString(), rc.iMinReportID, rc.iMaxReportID, run.cropCode,
                               run.organic, run.tenureCode, c.RunTimeOptions().RTcdsRepOptYears(), criteria, rc);
    t.dir = BuildCropReportDataSql(dialect, source, QStringLiteral("CP_Direx"), extra, rc.iMinReportID, rc.iMaxReportID,
                                   run.cropCode, run.organic, run.tenureCode, c.RunTimeOptions().RTcdsRepOptYears(),
                                   criteria, rc);
    t.ovh = BuildCropReportDataSql(dialect, source, QStringLiteral("CP_Ovhex"), extra, rc.iMinReportID, rc.iMaxReportID,
                                   run.cropCode, run.organic, run.tenureCode, c.RunTimeOptions().RTcdsRepOptYears(),
                                   criteria, rc);
    return t;
}

void TVmMb_Cp_Enterprise_RepSeg::createView(const QString& name, const QString& sql)
{
    QString error;
    // Turns a reported failure into an exception, so no later step queries a view that was not
    // created.
    if (!CreateRunView(name, sql, &error))
        throw std::runtime_error(error.toStdString());
}

bool TVmMb_Cp_Enterprise_RepSeg::takeNetBounds(Run& run, const QString& view, TClientDataSet& list)
{
    TdmVelmorDbClient& c = run.client;
    QString error;
    // A percentile is a position in sorted rows, so the sort has to run in the same direction as
    // the groups: DESC when markNetVariable found variable 3.
    const QString ordered = QStringLiteral("select * from ") + view + QStringLiteral(" order by OverallNet") +
        (run.descending ? QStringLiteral(" DESC") : QString());
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, ordered, &error))
        throw std::runtime_error(error.toStdString());
    // An empty view counts as a finished run, not an error. The false result stops the
    // calculation, and bNoDataExists later makes PrintTo write the no-data note, except in a
    // batch.
    if (c.cdsGeneric->IsEmpty()) {
        stillOK = false;
        bNoDataExists = bMarbelHasData = c.FCurrRepFinishedOk = true;
        return false;
    }
    ConvertPercentilesToValues(c.cdsGeneric, QStringLiteral("OverallNet"), &list);
    for (list.First(); !list.Eof(); list.Next()) {
        list.Edit();
        // The bounds are now OverallNet amounts, so they must no longer be taken as record
        // positions.
        list.FieldByName(QStringLiteral("UseRecPos"))->SetAsBoolean(false);
        list.Post();
    }
    return true;
}

// The five most frequent previous crops get a column each, in order of
// frequency; every other previous crop goes to "All Other".
void TVmMb_Cp_Enterprise_RepSeg::buildPreviousCropColumns(Run& run)
{
    TdmVelmorDbClient& c = run.client;
    QString error;
    // Rows without a previous crop (code 0) are left out. The code as second sort key settles
    // ties, so equal counts give the same column order each time.
    const QString sql = QStringLiteral("select PreviousCrop, Count(PreviousCrop) from ") + run.vGenInfo +
        QStringLiteral(" where PreviousCrop <> 0 group by PreviousCrop order by Count(PreviousCrop) DESC, "
                       "PreviousCrop");
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, sql, &error))
        throw std::runtime_error(error.toStdString());
    TClientDataSet& defs = *run.prevCropDefs;
    QStringList codes;
    for (c.cdsGeneric->First(); !c.cdsGeneric->Eof(); c.cdsGeneric->Next()) {
        ++iPrevCropColCount;
        defs.Append();
        // The fields were copied from the net-return options, so a name that set doesn't have is
        // skipped.
        auto set = [&](const char* name, const QVariant& v) {
            if (TField* f = defs.FindField(QLatin1String(name)))
                f->SetValue(v);
        };
        set("RangeType", false);
        set("Checked", true);
        // With seven previous crops the first five get SubCategoryID 1 to 5, the sixth adds "All
        // Other" with 6 and ends the loop, and the seventh adds nothing. iPrevCropColCount is then
        // 6. With five or fewer there is no "All Other" column.
        if (iPrevCropColCount <= kPrevCropColumns) {
            const int code = c.cdsGeneric->Fields()[0]->AsInteger();
            const QString name = run.setup ? run.setup->GetCropEntShortDesc(code) : QString::number(code);
            set("SubCategoryDesc1", QString());
            set("SubCategoryDesc2", name);
            set("SubCategory", name);
            set("Description", name);
            set("LeftValue", code);
            // Columns 1 to 5 by frequency: the count itself would let two
            // crops of equal frequency share a column.
            set("SubCategoryID", iPrevCropColCount);
            codes << QString::number(code);
            defs.Post();
        } else {
            set("SubCategoryDesc1", kAll);
            set("SubCategoryDesc2", QStringLiteral("Other"));
            set("LeftValue", kAllOtherPrevCrops);
            set("SubCategory", QStringLiteral("All Other"));
            set("Description", QStringLiteral("All Other"));
            set("SubCategoryID", kPrevCropColumns + 1);
            set("ColumnDesc", QStringLiteral("PreviousCrop"));
            defs.Post();
            break;
        }
    }
    // Codes 12, 7 and 30 give "(12, 7, 30)" for the expense queries. "All Other" is not in the
    // list, and without any previous crop the text stays empty.
    if (!codes.isEmpty())
        run.sPrevCropSetList = u'(' + codes.join(QStringLiteral(", ")) + u')';
    if (defs.IsEmpty())
        return;
    // Ownership passes to the segment and run.prevCropDefs becomes null. Each row was stored as
    // checked, so each still becomes a column with allRowsAreColumns false.
    cdsSortByItems = std::move(run.prevCropDefs);
    run.allRowsAreColumns = false;
}

// Reads every crop row, places it in its column and adds it.
bool TVmMb_Cp_Enterprise_RepSeg::rowLoop(Run& run)
{
    // Sorting by farm first keeps a farm's rows together for the farm counting in addCropRows; the
    // sort column then groups them by column item.
    QString sql = QStringLiteral("select * from ") + run.vGenInfo + QStringLiteral(" order by HdbMainDataId");
    if (plainName(run.sortColumn))
        sql += QStringLiteral(", ") + run.sortColumn;
    if (!openRows(run, sql))
        return false;
    sums = TCropSums{};
    // Must come before addCropRows, which copies the base unit, the bushel weight and the convert
    // flag into its preparation.
    loadCropNameAndUnit(run);
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    RowPlacement place;
    // Points to a local, so the placement is valid only for the addCropRows call below.
    place.columns = &columns;
    // When the columns are net-return groups, placing a row already tests its net return, so the
    // separate filter is for the other column kinds.
    place.netFilter = run.columnCode != kColCropNetReturn;
    place.netList = cdsUsedNetList.get();
    addCropRows(run, place);
    return true;
}

bool TVmMb_Cp_Enterprise_RepSeg::openRows(Run& run, const QString& sql)
{
    TdmVelmorDbClient& c = run.client;
    QString error;
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, sql, &error))
        throw std::runtime_error(error.toStdString());
    if (!c.cdsGeneric->IsEmpty())
        return true;
    stillOK = false;
    bNoDataExists = c.FCurrRepFinishedOk = true;
    return false;
}

void TVmMb_Cp_Enterprise_RepSeg::loadCropNameAndUnit(Run& run)
{
    base_unitcode = 0;
    run.base_buweight = 0;
    // Crops above the last setup code were added by users. They get a fixed name, and unit and
    // weight stay 0 without a lookup.
    if (run.cropCode > kCropLastSetupCode) {
        sReportCropName = QString::fromLatin1(kUserAddedCrop);
    } else if (run.setup) {
        base_unitcode = run.setup->GetCropEntUnitCode(run.cropCode);
        run.base_buweight = run.setup->GetCropEntBuWgt(run.cropCode);
        sReportCropName = run.setup->CropNameFromHistCode(run.cropCode, run.organic, 0);
        // A unit other than bushels with no weight on file gets 1, so CropUnitConvertible and the
        // row preparation don't receive 0.
        if (base_unitcode != kUnitBushel && run.base_buweight == 0)
            run.base_buweight = 1;
    }
    run.bconvertunits = CropUnitConvertible(base_unitcode, run.base_buweight);
}

void TVmMb_Cp_Enterprise_RepSeg::addCropRows(Run& run, const RowPlacement& place)
{
    TClientDataSet& rows = *run.client.cdsGeneric;
    const TMbNetReturnList net = TMbNetReturnList::FromDataSet(place.netList);
    bool hasAllOther = false;
    if (place.columns) {
        // The "All Other" definition exists only when there were more than five previous crops;
        // without it, row codes are left as read.
        for (const TMbCriteriaRow& r : place.columns->Rows())
            hasAllOther = hasAllOther || (r.LeftValue == kAllOtherPrevCrops && !r.RangeType);
    }
    TCropPreparation prep;
    prep.convertUnits = run.bconvertunits;
    prep.baseUnit = base_unitcode;
    prep.bushelWeight = run.base_buweight;
    prep.defaultPrice = VmMb_ReportControls.bUseDefaultPrice ? run.defaultPrice : 0;
    prep.convert = place.convert;
    const int columnCode = place.columns ? run.columnCode : 0;
    TCropFarmCounting counting;
    const int n = rows.RecordCount();
    int k = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Counted before any row is skipped, so k stays the record's position among n for Place.
        // If row 3 of 10 can't be read, the next one is still row 4.
        ++k;
        TCropRow row;
        if (!ReadCropRow(rows, use_summ, columnCode, row, nullptr)) {
            ++iUnreadRows;
            continue;
        }
        // If code 47 has no column of its own, the row is recoded to 1000 and lands in "All
        // Other". Code 0 stays 0, as such rows were not counted when the columns were made.
        if (row.colsortitem != 0 && hasAllOther) {
            const auto& defs = place.columns->Rows();
            const bool own = std::any_of(defs.begin(), defs.end(), [&](const TMbCriteriaRow& r) {
                return !r.RangeType && r.LeftValue == row.colsortitem;
            });
            if (!own)
                row.colsortitem = kAllOtherPrevCrops;
        }
        // Filtered rows leave before the farm is entered, so they add neither to farm counts nor
        // to amounts.
        if (place.netFilter && !net.Passes(double(row.averagenet)))
            continue;
        const int column = place.columns ? place.columns->Place(k, n, row.colsortitem) : place.fixedColumn;
        // A negative result means no column takes the row. It is then missing from the all-farms
        // column as well, because AddRow is what would add it there.
        if (column < 0)
            continue;
        // Uses the recoded item, so two rare previous crops on one farm both enter as 1000, the
        // same item.
        const TCropFarmCounting::Entry entry = counting.Enter(row.HdbMainDataId, row.colsortitem);
        // Has to run before AddRow, so that the sums receive the prepared amounts; it also records
        // the units in sums.unitused.
        PrepareCropRow(row, prep, sums.unitused);
        sums.AddRow(row, column, entry, place.allColumn);
    }
}

void TVmMb_Cp_Enterprise_RepSeg::addExpenseTotals(Run& run, bool overhead, int column, const QString& sql)
{
    TdmVelmorDbClient& c = run.client;
    QString error;
    if (!OpenGenericCds(c.ProgramState(), c.cdsGeneric, sql, &error))
        throw std::runtime_error(error.toStdString());
    for (c.cdsGeneric->First(); !c.cdsGeneric->Eof(); c.cdsGeneric->Next()) {
        // The first field is the expense code, the second its total. The callback lets
        // AddExpenseAmount correct the column sums together with the expense lists.
        AddExpenseAmount(sums.lists, overhead ? TExpensePass::Overhead : TExpensePass::Direct,
                         c.cdsGeneric->Fields()[0]->AsInteger(), column, c.cdsGeneric->Fields()[1]->AsFloat(),
                         VmMb_ReportControls.bGroupRepairs, [&](int col, double x) { sums.ShiftToDirect(col, x); });
    }
}

// The direct and overhead expense totals of every column and of all farms.
void TVmMb_Cp_Enterprise_RepSeg::expenseLists(Run& run)
{
    const QString field = run.kind ? QString::fromLatin1(run.kind->field) : QStringLiteral("Year");
    // Limits the expenses to the same net-return groups that addCropRows lets through. By net
    // return each column's own range does this, so no groups are passed.
    TClientDataSet* netGroups = cdsUsedNetList && !cdsUsedNetList->IsEmpty() && run.columnCode != kColCropNetReturn
        ? cdsUsedNetList.get()
        : nullptr;
    struct ColumnRange
    {
        int column;
        TMbCriteriaRow row;
    };
    std::vector<ColumnRange> ranges;
    const TMbColumnSet columns = TMbColumnSet::FromDataSet(cdsSortByItems.get(), run.allRowsAreColumns);
    int running = 0;
    for (const TMbCriteriaRow& r : columns.Rows()) {
        if (r.IsAllRow())
            continue;
        // Counted before unchecked rows are skipped, because county columns go by position while
        // other kinds use SubCategoryID. With three counties after "All" and the second unchecked,
        // the third still gets column 3.
        ++running;
        if (!run.allRowsAreColumns && !r.Checked)
            continue;
        ranges.push_back({run.columnCode == kColStateCounty ? running : r.SubCategoryID, r});
    }
    for (bool overhead : {false, true}) {
        const QString view = overhead ? run.vOvhInfo : run.vDirInfo;
        for (const ColumnRange& r : ranges) {
            // Definition columns run from 1 to 25; column 26 below is for all farms.
            if (r.column < 1 || r.column > 25)
                continue;
            addExpenseTotals(run, overhead, r.column,
                             BuildExpenseTotalsSql(view, field, true, run.sPrevCropSetList, netGroups,
                                                   r.row.SortReverse, r.row.RangeType, int(r.row.LeftValue),
                                                   int(r.row.RightValue), r.row.UseLeft, r.row.UseRight));
        }
        // The all-farms total is queried without a column condition rather than added up from the
        // columns, so it doesn't depend on how many columns there are.
        addExpenseTotals(run, overhead, 26,
                         BuildExpenseTotalsSql(view, field, false, run.sPrevCropSetList, netGroups, false, false, 0, 0,
                                               false, false));
    }
    // Comes last, when rows and expenses are all in sums. PageRows passes the result on to the
    // page.
    bMultipleUnits = sums.ApplyUnitCheck(base_unitcode, run.base_buweight);
}

void TVmMb_Cp_Enterprise_RepSeg::nameAndLumpItems()
{
    // Lumping changes the lists, so printing again must not repeat it; startRun clears the flag
    // for a new calculation.
    if (m_named)
        return;
    m_named = true;
    TdmLdSetFileClient* setup = setupClient();
    std::function<QString(int)> lookup;
    // Without setup tables lookup stays an empty function.
    if (setup)
        lookup = [setup](int histcode) { return setup->GetExpenseDesc(histcode); };
    NameExpenseItems(sums.lists, lookup);
    const TdmVelmorDbClient& c = VelmorClient();
    // Naming comes before this return, so a page that shows all expenses has its names too; only
    // the lumping is skipped.
    if (c.RunTimeOptions().CurrRankRepOptions().bShowAllExpenses)
        return;
    const QString misc = QString::fromLatin1(kExpNameMiscellaneous);
    LumpCropExpenses(sums.lists.Direct, sums.Row(cvAcres), false, misc);
    LumpCropExpenses(sums.lists.Overhead, sums.Row(cvAcres), true, misc);
}

QString TVmMb_Cp_Enterprise_RepSeg::EnterpriseTitle() const
{
    QString title = sReportCropName;
    if (!sReportTitleAddOn.trimmed().isEmpty())
        title += QString::fromLatin1(kCropTitleOn) + sReportTitleAddOn;
    int mask = 0;
    TdmVelmorDbClient& c = VelmorClient();
    if (TClientDataSet* practices = c.RunTimeOptions().RTcdsRepOptCpPractice(); practices && practices->Active()) {
        TClientDataSet rows;
        rows.CloneCursor(practices, true);
        const bool all = FirstRowIsCheckedAll(rows);
        // Starts at the second row because the first is "All". The LeftValue of each practice is a
        // set of bits: checked rows with 1 and 4 give mask 5, and if "All" is checked every row
        // adds its bits.
        for (rows.First(), rows.Next(); !rows.Eof(); rows.Next()) {
            if (all || rows.FieldByName(kChecked)->AsBoolean())
                mask |= rows.FieldByName(QStringLiteral("LeftValue"))->AsInteger();
        }
    }
    return CropPracticePrefix(mask) + title;
}

std::vector<TMbPageRow> TVmMb_Cp_Enterprise_RepSeg::PageRows() const
{
    TCropPageInfo info;
    TdmLdSetFileClient* setup = Reporter()->VmDbConn() ? Reporter()->VmDbConn()->MasterSetupTables() : nullptr;
    info.unitName = setup ? setup->GetCropUnitName(base_unitcode) : QString();
    info.baseUnit = base_unitcode;
    // Run no longer exists at print time, so the crop code is read from the report controls again.
    info.cropCode = VmMb_ReportControls.reporthistcode;
    info.multipleUnits = bMultipleUnits;
    return CropPageRows(sums, info);
}

void TVmMb_Cp_Enterprise_RepSeg::Print()
{
    // Only the sink is specific to the engine; PrintTo can write the same page to another one.
    TMbEnginePageSink sink(Reporter()->Engine());
    PrintTo(sink);
}

void TVmMb_Cp_Enterprise_RepSeg::PrintTo(TMbPageSink& sink)
{
    TdmVelmorDbClient& client = VelmorClient();
    // In a batch no note is written, and the code goes on to the column count below.
    if (bNoDataExists && !VmMb_DoingBatchReps) {
        addNote(QString::fromLatin1(kNoDataNote));
        return;
    }
    const TReportControlData& rc = VmMb_ReportControls;
    TVmCustomReportEngine& engine = Reporter()->Engine();
    // Set before writePage starts the page.
    engine.sEnterpriseDesc = EnterpriseTitle();
    // With a minimum of 5, columns of 12, 4 and 8 farms and an average column of 24 give 3: the
    // column with 4 farms is not counted.
    int totalColumns = rc.showaveragecol && sums.numfarms[kAllFarmsColumn] >= rc.iMinimumFarms ? 1 : 0;
    for (int j = 0; j < kReportColumns; ++j)
        totalColumns += sums.numfarms[j] >= rc.iMinimumFarms ? 1 : 0;
    // Ends here when no column has enough farms or the report was aborted earlier. Either way
    // abort is left true, yet the report is still marked as finished below.
    if (totalColumns == 0 || abort) {
        if (!VmMb_DoingBatchReps)
            addNote(QString::fromLatin1(kTooFewFarmsNote));
        abort = true;
    } else {
        TMbPageStart start;
        start.title = QString::fromLatin1(kCropPageTitle);
        start.totalColumns = totalColumns;
        start.headerType = htCrop;
        start.lineCount = CropPageLineCount(sums, false);
        start.definitions = cdsSortByItems.get();
        // Only this reporter class offers a sort description; with another one the field keeps its
        // default.
        if (const auto* marbel = dynamic_cast<const TVmMarbelReporter*>(Reporter()))
            start.sortDescription = marbel->GetReportSortedByDesc();
        // Passes at least 1, also when there are no definitions or their data set is empty.
        writePage(sink, start, cdsSortByItems ? std::max(1, cdsSortByItems->RecordCount()) : 1);
    }
    client.FCurrRepFinishedOk = true;
}

void TVmMb_Cp_Enterprise_RepSeg::writePage(TMbPageSink& sink, TMbPageStart start, int definitionCount)
{
    // Must come before PageRows, which builds its rows from the named and lumped lists in sums.
    nameAndLumpItems();
    start.farmCounts = sums.numfarms;
    // The preview lists the page under its pick, not under the run's name.
    if (MyCropReportInfo)
        start.screenSection = MyCropReportInfo->sDescription;
    start.reportType = rtCrop;
    start.reportKind = kCropPageReportKind;
    start.helpContext = FHelpContext;
    start.batch = VmMb_DoingBatchReps;
    Reporter()->Engine().iNumberFields = sums.numfields;
    // The sink expects the start, then the rows in page order, then the end with the same farm
    // counts.
    sink.StartPage(start, VmMb_ReportControls);
    for (const TMbPageRow& row : PageRows())
        sink.WriteRow(row);
    sink.EndPage(sums.numfarms, definitionCount, VmMb_ReportControls, VmMb_QueryDesc);
}
