/*
 * Composes the main SQL statement of a grid report and prepares the matrix that takes its results.
 * DefineGridResultsDataSet runs the steps in order: measure list, filter texts, the select for the
 * report's type, the joined statement in sMainSelect, then the matrix settings. The builders share
 * Parts, where a BuildGrid...SqlParts call lays the base and later calls append columns, tables
 * and conditions, so that call has to come first. Crop price and feed reports skip the select but
 * still need the filters and the matrix.
 */
#include "reports/grid/dm_vm_grid_rep_output.h"

#include "core/misc_ld_util.h"
#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reports/grid/grid_measure_kinds.h"
#include "reports/grid/grid_report_items.h"

namespace {

// The first row of an organization or branch list is its "All" row; the
// list restricts only while that row is unticked and some other row is
// ticked (a list with nothing ticked restricts nothing rather than giving
// the database an empty IN list).
bool listRestricts(TDataSet* list)
{
    // A missing, closed or empty list restricts nothing. The same holds for a list whose first row
    // is not described as "All", whatever is ticked in it. The cursor is moved to the first row on
    // the way.
    if (!list || !list->Active() || list->IsEmpty())
        return false;
    list->First();
    if (list->FieldByName(QStringLiteral("Description"))->AsString() != QLatin1String("All") ||
        list->FieldByName(QStringLiteral("Checked"))->AsBoolean())
        return false;
    return SomeItemsChecked(list);
}

bool tableListed(const QString& tables, const QString& table)
{
    // Compares whole names without regard to case or surrounding blanks. In "HdbMainData,
    // Fm_Genin" the table FM_GENIN is found, while a longer name that merely contains it is not,
    // as a plain substring search would have it.
    const QStringList names = tables.split(QLatin1Char(','));
    for (const QString& name : names) {
        if (name.trimmed().compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

// The matrix is created with the object, so SetMatrix can use it without a test.
TdmVmGridRepOutput::TdmVmGridRepOutput(TVmLocalDatabaseFile* myVmDbConn)
    : TdmVmCustomOutputClient(myVmDbConn), GridReportData(std::make_unique<TVM_CustomData>())
{ }

TdmVmGridRepOutput::~TdmVmGridRepOutput() = default;

TdmVelmorDbClient& TdmVmGridRepOutput::Client() const
{
    // A missing connection and a connection without its file tables end in the same exception. The
    // other methods can therefore use the returned reference without testing it.
    TdmVelmorDbClient* client = VmDbConn() ? VmDbConn()->VelmorFileTables() : nullptr;
    if (!client)
        throw Exception(QStringLiteral("The grid report has no ranking database."));
    return *client;
}

SqlDialect TdmVmGridRepOutput::Dialect() const
{
    return SqlDialect::ForProgram(Client().ProgramState());
}

void TdmVmGridRepOutput::DefineGridResultsDataSet()
{
    // Each AddGridCriteriaColumn call is handed this value, so defining the report a second time
    // has to start from zero again.
    iCriteriaAddOns = 0;
    // Comes before the test of tlGridVarList below, because that list is the outcome of this step
    // and depends on the report's type.
    BuildMeasureList();
    BuildFilters();
    TRankRepOpts& rank = Client().RunTimeOptions().CurrRankRepOptions();
    // Without a single measure there is nothing to select, and neither the statement nor the
    // matrix is touched.
    if (!rank.tlGridVarList || rank.tlGridVarList->isEmpty())
        return;
    const int reportType = VmDbConn()->CurrentRepType();
    switch (reportType) {
    case ReportTypeCode::GridFarm:
        BuildFarmSelect();
        break;
    case ReportTypeCode::GridCrop:
        BuildCropSelect();
        break;
    case ReportTypeCode::GridLivestock:
        BuildLvstSelect();
        break;
    case ReportTypeCode::GridValueAdded:
    case ReportTypeCode::GridMarketChannel:
        BuildEnterpriseSelect(reportType);
        break;
    case ReportTypeCode::GridCropPrices:
    case ReportTypeCode::GridFeedFed:
        // These two build their own selections when they run.
        break;
    // An unknown type leaves here, before the matrix is cleared and set.
    default:
        return;
    }
    if (reportType != ReportTypeCode::GridCropPrices && reportType != ReportTypeCode::GridFeedFed)
        sMainSelect = BuildGridSelectSql(Parts);
    // Runs for the crop price and feed types as well: they have no statement from here, but their
    // results go by the same matrix settings.
    SetMatrix(reportType);
}

void TdmVmGridRepOutput::BuildMeasureList()
{
    TRankRepOpts& rank = Client().RunTimeOptions().CurrRankRepOptions();
    BuildGridVarList(rank, VmDbConn()->CurrentRepType());
}

void TdmVmGridRepOutput::BuildFilters()
{
    TdmVelmorDbClient& client = Client();
    const QString analysts = MakeAnalystInList(true, client.RunTimeOptions().RTcdsRepOptAnalysts());
    // Each of the three filters is either empty or starts with its own " AND ", so
    // AddCommonFilters can string them together without asking which are in use. The analyst text
    // comes without its column, whose name depends on the SQL dialect; the other two are taken as
    // complete conditions.
    sAnalystSet =
        analysts.isEmpty() ? QString() : QStringLiteral(" AND ") + Dialect().AnalystColumn() + u' ' + analysts;
    sOrganizationSet = listRestricts(client.RunTimeOptions().RTcdsRepOptGroups())
        ? QStringLiteral(" AND ") + MakeTenantOrgInList(true, false, client.RunTimeOptions().RTcdsRepOptGroups())
        : QString();
    sBranchSet = listRestricts(client.RunTimeOptions().RTcdsRepOptBranchInfo())
        ? QStringLiteral(" AND ") + MakeBranchInList(true, client.RunTimeOptions().RTcdsRepOptBranchInfo())
        : QString();
}

void TdmVmGridRepOutput::AddCommonFilters()
{
    const TdmVelmorDbClient& client = Client();
    // The analysis type condition is added in every case, even when the three filters are empty.
    // As the text begins with AND, it can only follow another condition of the statement, which is
    // why the builders call this after their BuildGrid...SqlParts step.
    Parts.sSelectCondition += sAnalystSet + sOrganizationSet + sBranchSet + QStringLiteral(" AND ") +
        MakeAnalysisTypeWhere(client.FCurrRepDataSource, client.ProgramState().ThisIsVelmor());
}

void TdmVmGridRepOutput::AddSpecialSorts(const QString& Table, TDataSet* SpecialSorts, bool JoinFarmTable)
{
    bool added = false;
    // Included and excluded sorts give separate conditions joined by AND, so a record has to meet
    // both.
    for (bool include : {true, false}) {
        const QString where = MakeSpecialSortWhere(Table, include, SpecialSorts);
        if (where.isEmpty())
            continue;
        Parts.sSelectCondition += QStringLiteral(" AND ") + where;
        added = true;
    }
    // FM_GENIN is joined only when a condition was really added, the caller asked for the join and
    // the table is not listed yet. Naming it twice in the table list would make the statement
    // invalid.
    if (!added || !JoinFarmTable || tableListed(Parts.sSelectTables, QStringLiteral("FM_GENIN")))
        return;
    Parts.sSelectTables += QStringLiteral(", FM_GENIN");
    const QString join = QStringLiteral("(HdbMainData.HdbMainDataId = FM_GENIN.HdbMainDataId)");
    // The connecting AND is written only when there is join logic to connect to. The join goes by
    // HdbMainDataId, so HdbMainData must be among the selected tables.
    Parts.sSelectJoinLogic =
        Parts.sSelectJoinLogic.isEmpty() ? join : Parts.sSelectJoinLogic + QStringLiteral(" AND ") + join;
}

void TdmVmGridRepOutput::BuildFarmSelect()
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    BuildGridFarmSqlParts(Dialect(), rank.iYear, Parts);
    AddCommonFilters();
    // One array serves both loops below, so a list that gets a column also gets its condition. A
    // new farm criterion needs to be entered only here.
    TDataSet* const criteria[] = {
        client.RunTimeOptions().RTcdsRepOptFmType(),  client.RunTimeOptions().RTcdsRepOptFmAcres(),
        client.RunTimeOptions().RTcdsRepOptFmGross(), client.RunTimeOptions().RTcdsRepOptFmAsset(),
        client.RunTimeOptions().RTcdsRepOptFmDtoA(),  client.RunTimeOptions().RTcdsRepOptFmAge(),
        client.RunTimeOptions().RTcdsRepOptFmYrsFm(), client.RunTimeOptions().RTcdsRepOptFmBusType()};
    for (TDataSet* list : criteria)
        AddGridCriteriaColumn(list, Parts, iCriteriaAddOns);
    for (const TReportVarRec* var : *rank.tlGridVarList) {
        // Only measures of the Main kind become columns of this statement; the other kinds are
        // passed over.
        if (GridMeasureKindOf(ReportTypeCode::GridFarm, *var) == GridMeasureKind::Main)
            AddGridReportVarColumn(*var, Parts);
    }
    // With true, a ticked "All" row leaves the list out of the conditions instead of being read as
    // a value.
    for (TDataSet* list : criteria)
        AddGridCriteriaWhere(list, true, Parts);
    AddSpecialSorts(QStringLiteral("Fm_Genin"), client.RunTimeOptions().RTcdsRepOptFmSpSorts(), true);
}

void TdmVmGridRepOutput::BuildCropSelect()
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    BuildGridCropSqlParts(Dialect(), QStringLiteral("Cp_Genin"), rank.iYear, rank.iEntHistCode, rank.bIsOrganic, Parts);
    AddCommonFilters();
    // These lists only get their columns here. Their conditions follow in
    // AddCropCriteriaToSelectCondition, after the measures have been added.
    for (TDataSet* list :
         {client.RunTimeOptions().RTcdsRepOptCpTenure(), client.RunTimeOptions().RTcdsRepOptCpPractice(),
          client.RunTimeOptions().RTcdsRepOptCpTillage(), client.RunTimeOptions().RTcdsRepOptCpRowWidth(),
          client.RunTimeOptions().RTcdsRepOptCpGMOtech(), client.RunTimeOptions().RTcdsRepOptCpOrgTran(),
          client.RunTimeOptions().RTcdsRepOptCpManure(), client.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
          client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()})
        AddGridCriteriaColumn(list, Parts, iCriteriaAddOns);
    AddMainMeasureColumns(ReportTypeCode::GridCrop);
    AddCropCriteriaToSelectCondition(Parts);
}

void TdmVmGridRepOutput::BuildLvstSelect()
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    // Besides year and enterprise, the livestock base selection is given the contract and division
    // codes.
    BuildGridLvstSqlParts(Dialect(), QStringLiteral("Lv_Genin"), rank.iYear, rank.iEntHistCode, rank.iLvstContractCode,
                          rank.iLvstDivCode, Parts);
    AddCommonFilters();
    AddGridCriteriaColumn(client.RunTimeOptions().RTcdsRepOptLvGender(), Parts, iCriteriaAddOns);
    AddGridCriteriaColumn(client.RunTimeOptions().RTcdsRepOptLvShared(), Parts, iCriteriaAddOns);
    AddMainMeasureColumns(ReportTypeCode::GridLivestock);
    AddLvstCriteriaToSelectCondition(Parts);
}

void TdmVmGridRepOutput::BuildEnterpriseSelect(int ReportType)
{
    const TRankRepOpts& rank = Client().RunTimeOptions().CurrRankRepOptions();
    // DefineGridResultsDataSet sends only two types here, so everything other than value added is
    // the market channel report. Neither has criteria lists or special sorts; the common filters
    // are the only restriction added.
    if (ReportType == ReportTypeCode::GridValueAdded)
        BuildGridVaSqlParts(Dialect(), QStringLiteral("VA_Genin"), rank.iYear, rank.iEntHistCode, Parts);
    else
        BuildGridMcSqlParts(Dialect(), QStringLiteral("MC_Genin"), rank.iYear, rank.iEntHistCode, Parts);
    AddCommonFilters();
    AddMainMeasureColumns(ReportType);
}

// The enterprise grids' main measures are columns of the enterprise table
// itself, added without a table or a join.
void TdmVmGridRepOutput::AddMainMeasureColumns(int ReportType)
{
    const TRankRepOpts& rank = Client().RunTimeOptions().CurrRankRepOptions();
    for (const TReportVarRec* var : *rank.tlGridVarList) {
        // Each column brings its leading comma, so sSelectVariables must already hold the base
        // columns. Measures A and B of a table T append ",T.A,T.B".
        if (GridMeasureKindOf(ReportType, *var) == GridMeasureKind::Main)
            Parts.sSelectVariables +=
                QLatin1Char(',') + LdTableNameBySection(var->DatasetCode) + QLatin1Char('.') + var->VarName;
    }
}

// Writes to the Target it is given rather than to Parts, so the same crop conditions can be put on
// another selection. That is also why the special sorts are written out below: AddSpecialSorts can
// only add to Parts.
void TdmVmGridRepOutput::AddCropCriteriaToSelectCondition(GridSelectParts& Target)
{
    TdmVelmorDbClient& client = Client();
    AddGridCriteriaWhere(client.RunTimeOptions().RTcdsRepOptCpTenure(), true, Target);
    QString connector;
    AddSummedCodeWhere(client.RunTimeOptions().RTcdsRepOptCpPractice(), connector, Target.sSelectCondition);
    for (TDataSet* list :
         {client.RunTimeOptions().RTcdsRepOptCpTillage(), client.RunTimeOptions().RTcdsRepOptCpRowWidth(),
          client.RunTimeOptions().RTcdsRepOptCpGMOtech(), client.RunTimeOptions().RTcdsRepOptCpOrgTran(),
          client.RunTimeOptions().RTcdsRepOptCpManure(), client.RunTimeOptions().RTcdsRepOptCpCoverCrop(),
          client.RunTimeOptions().RTcdsRepOptCpGrownAfterCC()})
        // A ticked "All" row restricts nothing here as well; read as a row
        // it would give the database an empty list and select no crop.
        AddGridCriteriaWhere(list, true, Target);
    // Added whatever is ticked: rows with any other value in this column stay out of the
    // selection.
    Target.sSelectCondition += QStringLiteral(" and CombinedWithCoverCrop = 0");
    for (bool include : {true, false}) {
        const QString where =
            MakeSpecialSortWhere(QStringLiteral("Cp_Genin"), include, client.RunTimeOptions().RTcdsRepOptCpSpSorts());
        if (!where.isEmpty())
            Target.sSelectCondition += QStringLiteral(" AND ") + where;
    }
}

void TdmVmGridRepOutput::AddLvstCriteriaToSelectCondition(GridSelectParts& Target)
{
    // As with the crop conditions, everything goes to Target. The sorts are conditions on
    // Lv_Genin, the table the base selection was built with, so no join is needed for them.
    TdmVelmorDbClient& client = Client();
    AddGridCriteriaWhere(client.RunTimeOptions().RTcdsRepOptLvGender(), true, Target);
    // The shared list has no "All" choice of its own (its page keeps at
    // least one row checked and lets any rows be checked together), so its
    // first row is read as any other.
    AddGridCriteriaWhere(client.RunTimeOptions().RTcdsRepOptLvShared(), false, Target);
    for (bool include : {true, false}) {
        const QString where =
            MakeSpecialSortWhere(QStringLiteral("Lv_Genin"), include, client.RunTimeOptions().RTcdsRepOptLvSpSorts());
        if (!where.isEmpty())
            Target.sSelectCondition += QStringLiteral(" AND ") + where;
    }
}

void TdmVmGridRepOutput::SetMatrix(int ReportType)
{
    TdmVelmorDbClient& client = Client();
    const TRankRepOpts& rank = client.RunTimeOptions().CurrRankRepOptions();
    TVM_CustomData& m = *GridReportData;
    // Has to come first, as clearing afterwards would undo the settings below.
    m.ClearAllData(true);
    // Goes its own way from the data type below: a feed report gets farm data with type 3, a crop
    // price report farm data with type 1, and a livestock grid type 3 without farm data.
    m.bGettingFarmData = ReportType == ReportTypeCode::GridFarm || ReportType == ReportTypeCode::GridCropPrices ||
        ReportType == ReportTypeCode::GridFeedFed;
    switch (ReportType) {
    case ReportTypeCode::GridFarm:
    case ReportTypeCode::GridCropPrices:
        m.iCurrentDataType = 1;
        break;
    case ReportTypeCode::GridLivestock:
    case ReportTypeCode::GridFeedFed:
        m.iCurrentDataType = 3;
        break;
    default:
        // Crop, value added and market channel grids share type 2.
        m.iCurrentDataType = 2;
        break;
    }
    TClientDataSet* control = client.SavedOptions().cdsRepControlOpts();
    // The farm grid does not read these two options. For it, and when the control list is missing,
    // closed or empty, both flags stay as ClearAllData left them.
    if (ReportType != ReportTypeCode::GridFarm && control && control->Active() && !control->IsEmpty()) {
        control->First();
        m.bHighlightAllEntAsOne = control->FieldByName(QStringLiteral("HighlightAllEntAsOne"))->AsBoolean();
        m.bUseCropAveForThermo = control->FieldByName(QStringLiteral("UseCropAveForThermo"))->AsBoolean();
    }
    m.bShowAverage = true;
    m.bSortRowsByOneCol = rank.iSortMethod == 2;
    m.bPrintFarmIDs = rank.bShowIDs;
    m.iTheReportType = ReportType;
    // Highlighting is switched off and both IDs are emptied first, so only code 2 turns it on and
    // no farm of an earlier run remains. One ID is kept for comparing and another for display, so
    // the two must not be exchanged.
    m.bHighLightFarm = false;
    m.sHighLightFarmCompare.clear();
    m.sHighLightFarmDisplay.clear();
    if (rank.iHLightCode == 2) {
        m.bHighLightFarm = true;
        m.sHighLightFarmCompare = rank.sHLightMarbelID;
        m.sHighLightFarmDisplay = rank.sHLightFarmID;
    }
    // The split needs a share from 1 to 49 percent; below 50, a high and a low group of that size
    // cannot overlap. A share of 20 is stored as 20, while 0 or 50 turns the split off and stores
    // 0, even if the option is ticked.
    const bool split = rank.bShowPercent && rank.iPercentage >= 1 && rank.iPercentage <= 49;
    m.bShowHighLowSplit = split;
    m.iSplitPercentage = split ? rank.iPercentage : 0;
}
