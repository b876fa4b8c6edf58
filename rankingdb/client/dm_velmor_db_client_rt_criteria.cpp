// The run-time criteria lists whose rows come from the open ranking
// database: years, states and counties, groups, branches, analysts, business
// types, data sources and the commercial borrowers' cost and market counts.
// Each list starts with its "All" row (a ticked "All" row restricts
// nothing); the report query builder turns the ticked rows into conditions.
#include "rankingdb/client/dm_velmor_db_client.h"

#include <algorithm>

#include "core/dm_ld_set_file_client.h"
#include "core/dm_vm_central_opts_client.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/dm_vm_user_roles.h"
#include "core/general_utilities.h"
#include "core/ldplus_control_ticket_info.h"
#include "core/orsel_cds_util.h"
#include "core/qvnp_file_server_client.h"
#include "platform/dataset/client_data_set.h"
#include "platform/sql/sql_text.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/rt_dataset_fields.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"

namespace {

// The text shown on the unrestricted row. For the states list it also stands in as both the state
// and the county name, while the other lists use it as description, sub-category or analyst name.
const QString kAll = QStringLiteral("All");
// Fills both id fields of the "All" row for groups and branches. The group query leaves out an
// organization stored under this same value, so a database row cannot add a second entry with the
// id of the "All" row.
const QString kAllFGuid = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
const QString kHdbMainData = QStringLiteral("HdbMainData");
// SQL counterpart of the combined code computed in appendStateCountyRow: state 19 and county 153
// give 19153 on both sides. The factor 1000 has to stay the same here, there and in the state-only
// expression used by FillRTcdsRepOptStCntyFrom, or the ticked rows would stop matching.
const QString kStateCountyColumn = QStringLiteral("(1000 * [state]) + [county]");

// Rows are filled by field name, so a name changed here has to change in appendYearRow and the
// methods below as well. The four Has... fields at the end are what FilterRTcdsRepOptYears filters
// on. Description is sized for a four-digit year, which also leaves room for "All".
const std::vector<RtFieldSpec> kYearFields = {
    RtText("cdsGuid", 40),
    RtBool("Checked"),
    RtInt("Year"),
    RtText("Description", 4),
    RtInt("CategoryId"),
    RtText("Category", 20),
    RtInt("SubCategoryID"),
    RtText("SubCategory", 50),
    RtText("ColumnDesc", 100),
    RtText("OrderDesc", 100),
    RtBool("SortValueIsCalc"),
    RtBool("OnlyIncludeIf"),
    RtText("IncludeWhereStr", 50),
    RtText("IncludeWhereTbl", 50),
    RtBool("AutoSort"),
    RtBool("SortReverse"),
    RtText("DbTable", 40),
    RtInt("PosInTable"),
    RtInt("DataType"),
    RtBool("WhereOk"),
    RtBool("UseRecPos"),
    RtText("SubCategoryDesc1", 10),
    RtText("SubCategoryDesc2", 10),
    RtBool("RangeType"),
    RtBool("UseLeft"),
    RtInt("LeftValue"),
    RtBool("UseRight"),
    RtInt("RightValue"),
    RtBool("HasAnalysisData"),
    RtBool("HasPlanData"),
    RtBool("HasBsData"),
    RtBool("HasCnI_Data"),
};

// StateName keeps two characters, and appendStateCountyRow reads it back to build the description,
// so widening it would change the text of the rows. CombinedCode repeats 1000 * StateCode +
// CountyCode, the number that is also stored as LeftValue.
const std::vector<RtFieldSpec> kStateCountyFields = {
    RtText("cdsGuid", 40),
    RtBool("Checked"),
    RtInt("StateCode"),
    RtInt("CountyCode"),
    RtInt("CombinedCode"),
    RtText("StateName", 2),
    RtText("CountyName", 20),
    RtText("Description", 40),
    RtText("DbTable", 40),
    RtText("SubCategory", 50),
    RtInt("SubCategoryID"),
    RtText("ColumnDesc", 100),
    RtText("OrderDesc", 100),
    RtBool("SortValueIsCalc"),
    RtInt("CategoryId"),
    RtBool("OnlyIncludeIf"),
    RtText("IncludeWhereStr", 50),
    RtText("IncludeWhereTbl", 50),
    RtBool("AutoSort"),
    RtBool("SortReverse"),
    RtBool("WhereOk"),
    RtBool("UseRecPos"),
    RtText("SubCategoryDesc1", 40),
    RtText("SubCategoryDesc2", 40),
    RtBool("RangeType"),
    RtBool("UseLeft"),
    RtInt("LeftValue"),
    RtBool("UseRight"),
    RtInt("RightValue"),
};

// Groups and branches differ in their two id fields and the description size.
std::vector<RtFieldSpec> organizationFields(const char* firstId, const char* secondId, int descriptionSize)
{
    // Groups pass "LdPlusTenId" and "LdPlusOrgId", branches pass "LdPlusOrgId" and
    // "LdPlusBranchId". The code that appends rows to the list must use the same pair, because the
    // values are assigned by these names.
    return {
        RtText("cdsGuid", 40),
        RtBool("Checked"),
        RtText(firstId, 40),
        RtText(secondId, 40),
        RtText("Description", descriptionSize),
        RtText("DbTable", 40),
        RtText("SubCategory", 50),
        RtInt("SubCategoryID"),
        RtBool("SortValueIsCalc"),
        RtText("ColumnDesc", 100),
        RtText("OrderDesc", 100),
        RtInt("CategoryId"),
        RtText("SubCategoryDesc1", 40),
        RtText("SubCategoryDesc2", 40),
        RtBool("OnlyIncludeIf"),
        RtText("IncludeWhereStr", 50),
        RtText("IncludeWhereTbl", 50),
        RtBool("AutoSort"),
        RtBool("WhereOk"),
        RtBool("UseRecPos"),
        RtBool("RangeType"),
        RtBool("UseLeft"),
        RtInt("LeftValue"),
        RtBool("UseRight"),
        RtInt("RightValue"),
    };
}

// Unlike the layouts above, this one has no SubCategoryID, SortReverse or SubCategoryDesc fields,
// so appendBusinessTypeRow must not assign them unless they are added here first.
const std::vector<RtFieldSpec> kBusinessTypeFields = {
    RtText("cdsGuid", 40),
    RtBool("Checked"),
    RtInt("SectorCode"),
    RtText("Description", 60),
    RtInt("CategoryId"),
    RtText("SubCategory", 50),
    RtText("ColumnDesc", 100),
    RtText("OrderDesc", 100),
    RtBool("SortValueIsCalc"),
    RtBool("OnlyIncludeIf"),
    RtText("IncludeWhereStr", 50),
    RtText("IncludeWhereTbl", 50),
    RtBool("AutoSort"),
    RtText("DbTable", 40),
    RtBool("WhereOk"),
    RtBool("UseRecPos"),
    RtBool("RangeType"),
    RtBool("UseLeft"),
    RtInt("LeftValue"),
    RtBool("UseRight"),
    RtInt("RightValue"),
};

// FillRTcdsRepOptAnalystsFrom extends a copy of this layout with an AnalystGuid field. Lists built
// by CreateRTcdsRepOptAnalysts have no such field, so code that reads it has to know which of the
// two methods filled the list.
const std::vector<RtFieldSpec> kAnalystFields = {RtText("cdsGuid", 40), RtBool("Checked"), RtText("AnalystName", 255)};
// This list has no "All" row. RadioGroupIndex holds the row's position counted from 0 in the order
// of appending.
const std::vector<RtFieldSpec> kDataSourceFields = {RtText("cdsGuid", 40), RtInt("AnalysisTypeCode"),
                                                    RtText("AnalysisTypeDesc", 40), RtInt("RadioGroupIndex"),
                                                    RtBool("Checked")};
const std::vector<RtFieldSpec> kCostMarketFields = {RtText("cdsGuid", 40), RtBool("Checked"), RtText("Description", 40),
                                                    RtInt("Count")};

// Data sources: the code, its text and the analysis types stored for it.
QString dataSourceText(int code)
{
    // Codes 0, 5 and 8 are those dataSourceOfAnalysisType can return; 7 comes from the fallback
    // row in FillRTcdsRepOptDataSourcesFrom. A new code needs its text here, since an unknown one
    // gives a null string and so a row without a description.
    switch (code) {
    case 0:
        return QStringLiteral("Analysis (Sorvik/Schedule F)");
    case 5:
        return QStringLiteral("Projections (Trenvo/Annual Plan)");
    case 7:
        return QStringLiteral("Balance Sheet Only");
    case 8:
        return QStringLiteral("C & I Analysis");
    }
    return QString();
}

// -1 for an analysis type that belongs to no data source the list offers.
int dataSourceOfAnalysisType(int analysisType)
{
    // Folds stored types into list codes: 0 and 1 become 0, 3 and 5 become 5, and 8 stays 8. Type
    // 7 falls through to -1 on purpose of the fill, which offers balance sheets by its own rule.
    // The year flag queries in CreateAndFillRTcdsRepOptYears group the types the same way, so
    // change both together.
    switch (analysisType) {
    case 0:
    case 1:
        return 0;
    case 3:
    case 5:
        return 5;
    case 8:
        return 8;
    }
    return -1;
}

// The value of has goes into all four data flags at once. The "All" row passes true and so stays
// visible under every year filter; a real year starts with false and gains its flags in
// MarkRTcdsRepOptYears. The year itself is stored as LeftValue, the number to compare with the
// Year column.
void appendYearRow(TClientDataSet* years, bool checked, int year, const QString& text, int subCategoryId, bool has)
{
    years->Append();
    SetSingleValueCriterion(years);
    // The row's own values are written after the shared criterion defaults, so they win wherever
    // both set the same field.
    SetRtValues(years,
                {{"Checked", checked},
                 {"Year", year},
                 {"Description", text},
                 {"DbTable", kHdbMainData},
                 {"CategoryId", 1},
                 {"Category", QStringLiteral("Year")},
                 {"SubCategoryID", subCategoryId},
                 {"SubCategory", text},
                 {"ColumnDesc", QStringLiteral("Year")},
                 {"OrderDesc", QStringLiteral("Year")},
                 {"SortReverse", false},
                 {"IncludeWhereStr", QString()},
                 {"IncludeWhereTbl", QString()},
                 {"PosInTable", 0},
                 {"DataType", 0},
                 {"SubCategoryDesc1", QString()},
                 {"SubCategoryDesc2", text},
                 {"LeftValue", year},
                 {"HasAnalysisData", has},
                 {"HasPlanData", has},
                 {"HasBsData", has},
                 {"HasCnI_Data", has}});
    years->Post();
}

void appendStateCountyRow(TClientDataSet* list, int state, int county, const QString& stateName,
                          const QString& countyName, bool allRow)
{
    // Gives each pair its own number as long as county codes stay below 1000: state 19 with county
    // 153 gives 19153. County 1000 of state 19 would give 20000, the same as state 20 with county
    // 0.
    const int combined = 1000 * state + county;
    list->Append();
    // Written ahead of the other values because the description below is read back from StateName
    // and CountyName, and so has the length those two fields allow.
    SetRtValues(list,
                {{"Checked", false},
                 {"StateCode", state},
                 {"CountyCode", county},
                 {"CombinedCode", combined},
                 {"StateName", stateName},
                 {"CountyName", countyName}});
    // The names as the two fields keep them (a state abbreviation holds two
    // characters, so the "All" row's reads "Al").
    const QString description = allRow ? kAll
                                       : list->FieldByName(QStringLiteral("StateName"))->AsString() +
            QStringLiteral(", ") + list->FieldByName(QStringLiteral("CountyName"))->AsString();
    SetSingleValueCriterion(list);
    // The combined code serves as both SubCategoryID and LeftValue. ColumnDesc is an expression
    // and not a plain column, which goes with SortValueIsCalc being true here. For the "All" row
    // the code is 0.
    SetRtValues(list,
                {{"Description", description},
                 {"SubCategory", description},
                 {"DbTable", QString()},
                 {"SubCategoryID", combined},
                 {"SortValueIsCalc", true},
                 {"ColumnDesc", kStateCountyColumn},
                 {"OrderDesc", QStringLiteral("statecounty")},
                 {"CategoryId", 20},
                 {"SubCategoryDesc1", allRow ? QString() : stateName},
                 {"SubCategoryDesc2", allRow ? kAll : countyName},
                 {"SortReverse", false},
                 {"LeftValue", combined},
                 {"IncludeWhereStr", QString()},
                 {"IncludeWhereTbl", QString()}});
    list->Post();
}

// The values every group and branch row shares.
void setOrganizationRowDefaults(TDataSet* list)
{
    // Callers run this straight after Append and write their own values afterwards, so a branch
    // row can still replace the empty SubCategoryDesc1 with its name.
    SetSingleValueCriterion(list);
    SetRtValues(list, {{"DbTable", kHdbMainData}, {"CategoryId", 0}, {"SubCategoryDesc1", QString()}});
}

// Starts ticked, so a fresh list restricts nothing until the user chooses otherwise. Groups pass
// an empty column and branches pass "BranchId". SubCategoryID 0 matters for the groups, which are
// later indexed by that field and need this row at the front.
void appendOrganizationAllRow(TClientDataSet* list, const char* firstId, const char* secondId, const QString& column)
{
    list->Append();
    setOrganizationRowDefaults(list);
    SetRtValues(list,
                {{"Checked", true},
                 {firstId, kAllFGuid},
                 {secondId, kAllFGuid},
                 {"Description", kAll},
                 {"SubCategory", kAll},
                 {"SubCategoryID", 0},
                 {"ColumnDesc", column},
                 {"OrderDesc", column},
                 {"SubCategoryDesc2", kAll},
                 {"LeftValue", 0}});
    list->Post();
}

// The sector code is stored twice: SectorCode identifies the row and LeftValue is the number
// compared with NAICSSector. The "All" row uses code 0, has no order column and, like the sector
// rows, starts unticked.
void appendBusinessTypeRow(TClientDataSet* list, int code, const QString& title, bool allRow)
{
    list->Append();
    SetSingleValueCriterion(list);
    SetRtValues(list,
                {{"cdsGuid", QString()},
                 {"Checked", false},
                 {"SectorCode", code},
                 {"LeftValue", code},
                 {"Description", title},
                 {"SubCategory", title},
                 {"CategoryId", 103},
                 {"DbTable", QStringLiteral("C_N_I_Info")},
                 {"ColumnDesc", QStringLiteral("NAICSSector")},
                 {"OrderDesc", allRow ? QString() : QStringLiteral("NAICSSector")},
                 {"IncludeWhereStr", QString()},
                 {"IncludeWhereTbl", QString()}});
    list->Post();
}

// The first row's value of a count query, 0 without rows.
int firstRowCount(TClientDataSet* generic, const QString& sql, const char* field)
{
    // Opens the query on the data set passed in, which replaces the rows it held before, so a
    // caller must be finished with those. The grouped count queries return no row at all when
    // nothing matches, and the IsEmpty test turns that into 0.
    OpenRtQuery(generic, sql);
    generic->First();
    return generic->IsEmpty() ? 0 : generic->FieldByName(QLatin1String(field))->AsInteger();
}

} // namespace

// ---- years

void VelmorDbRunTimeOptions::CreateRTcdsRepOptYears()
{
    // The filter set by FilterRTcdsRepOptYears belongs to the previous list, so it is dropped
    // before the rebuild and cannot hide rows of the new one.
    m_RTcdsRepOptYears->SetFiltered(false);
    m_RTcdsRepOptYears->SetFilter(QString());
    RecreateRtDataSet(m_RTcdsRepOptYears, kYearFields);
    appendYearRow(m_RTcdsRepOptYears, true, 0, kAll, 0, true);
}

void VelmorDbRunTimeOptions::CreateAndFillRTcdsRepOptYears()
{
    // The order of steps matters: the list with its "All" row comes first, then one row per year,
    // and then the flags, because MarkRTcdsRepOptYears can mark only years that already have a
    // row.
    CreateRTcdsRepOptYears();
    // Newest years first and at most 25 of them. The flag queries below have no such limit; an
    // older year they return finds no row in the list and is skipped.
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT Distinct Year FROM HdbMainData order by Year desc LIMIT 25"));
    FillRTcdsRepOptYearsFrom(*m_client.cdsGeneric);

    struct FlagQuery
    {
        const char* flag;
        QString condition;
    };
    // Each condition ends with a space because "order by" is attached directly to it. A year with
    // analysis types 1 and 7 comes back from the first and third query and ends up with
    // HasAnalysisData and HasBsData set and the other two flags false.
    const FlagQuery flagQueries[] = {
        {"HasAnalysisData", QStringLiteral("AnalysisType IN (0, 1) ")},
        {"HasPlanData", QStringLiteral("AnalysisType IN (3, 5) ")},
        {"HasBsData", QStringLiteral("AnalysisType = 7 ")},
        {"HasCnI_Data", QStringLiteral("AnalysisType = 8 ")},
    };
    for (const FlagQuery& query : flagQueries) {
        // Every round reuses cdsGeneric, so its rows have to be marked before the next query
        // replaces them.
        OpenRtQuery(m_client.cdsGeneric,
                    QStringLiteral("SELECT Distinct Year FROM HdbMainData where ") + query.condition +
                        QStringLiteral("order by Year desc"));
        MarkRTcdsRepOptYears(*m_client.cdsGeneric, query.flag);
    }
    m_RTcdsRepOptYears->First();
}

// Appends to the list as it stands and does not create it, so CreateRTcdsRepOptYears has to run
// first. The years keep the order in which the rows deliver them, and their data flags stay false
// until MarkRTcdsRepOptYears is called.
void VelmorDbRunTimeOptions::FillRTcdsRepOptYearsFrom(TDataSet& rows)
{
    // Raised before use, so the years are numbered from 1 and 0 stays with the "All" row. Rows
    // without a year are skipped and use up no number.
    int subCategoryId = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* year = rows.FieldByName(QStringLiteral("Year"));
        if (year->IsNull())
            continue;
        appendYearRow(m_RTcdsRepOptYears, false, year->AsInteger(), QString::number(year->AsInteger()), ++subCategoryId,
                      false);
    }
    m_RTcdsRepOptYears->First();
}

// Sets one flag on each listed year that occurs in the rows. It clears nothing, so calls for
// different flags add up and may come in any order, but a flag goes back to false only when the
// list is rebuilt.
void VelmorDbRunTimeOptions::MarkRTcdsRepOptYears(TDataSet& rows, const char* flag)
{
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* year = rows.FieldByName(QStringLiteral("Year"));
        // Year 0 would find the "All" row, which passes every filter anyway.
        if (year->IsNull() || year->AsInteger() == 0 ||
            !m_RTcdsRepOptYears->Locate(QStringLiteral("Year"), year->AsInteger()))
            continue;
        m_RTcdsRepOptYears->Edit();
        m_RTcdsRepOptYears->FieldByName(QLatin1String(flag))->SetAsBoolean(true);
        m_RTcdsRepOptYears->Post();
    }
    m_RTcdsRepOptYears->First();
}

void VelmorDbRunTimeOptions::SwitchYearOrder(int iYearColumnOrderCode)
{
    // Code 1 stores false in SortReverse and code 2 stores true; another code leaves the rows'
    // values as they are. The rows of this list keep their places, since only the flag is changed
    // here.
    for (m_RTcdsRepOptYears->First(); !m_RTcdsRepOptYears->Eof(); m_RTcdsRepOptYears->Next()) {
        m_RTcdsRepOptYears->Edit();
        if (iYearColumnOrderCode == 1)
            m_RTcdsRepOptYears->FieldByName(QStringLiteral("SortReverse"))->SetAsBoolean(false);
        else if (iYearColumnOrderCode == 2)
            m_RTcdsRepOptYears->FieldByName(QStringLiteral("SortReverse"))->SetAsBoolean(true);
        m_RTcdsRepOptYears->Post();
    }
    m_RTcdsRepOptYears->First();
}

// The codes are those of the data source list: 0, 5, 7 and 8. Another code gives an empty filter
// and shows every year. The "All" row remains in each case because its four flags were set to true
// when it was created.
void VelmorDbRunTimeOptions::FilterRTcdsRepOptYears(int iDataType)
{
    // Filtering is switched off before the expression changes and is switched on again only when
    // there is one, so no earlier filter stays active for a code without a filter.
    m_RTcdsRepOptYears->SetFiltered(false);
    QString filter;
    switch (iDataType) {
    case 0:
        filter = QStringLiteral("HasAnalysisData <> 0");
        break;
    case 5:
        filter = QStringLiteral("HasPlanData <> 0");
        break;
    case 7:
        filter = QStringLiteral("HasBsData <> 0");
        break;
    case 8:
        filter = QStringLiteral("HasCnI_Data <> 0");
        break;
    }
    m_RTcdsRepOptYears->SetFilter(filter);
    if (!filter.isEmpty())
        m_RTcdsRepOptYears->SetFiltered(true);
}

// ---- states and counties

void VelmorDbRunTimeOptions::CreateRTcdsRepOptStCnty()
{
    RecreateRtDataSet(m_RTcdsRepOptStCnty, kStateCountyFields);
    // Unlike the other lists, the "All" row of the states starts unticked.
    appendStateCountyRow(m_RTcdsRepOptStCnty, 0, 0, kAll, kAll, true);
}

void VelmorDbRunTimeOptions::CreateAndFillRTcdsRepOptStCnty(TdmLdSetFileClient* MasterSetupDB,
                                                            TdmVmCentralOptsClient* /*VmCentralOptsDB*/)
{
    // Resolved before the list is rebuilt, so a failure at this point comes while the old rows are
    // still in place.
    TdmLdSetFileClient& setup = RequireRtSource(MasterSetupDB, "setup lists");
    CreateRTcdsRepOptStCnty();
    // Grouping by both columns yields one row per pair, so a county with many loans is listed
    // once.
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT State, County FROM HdbMainData group by State, County "
                               "order by State, County"));
    for (m_client.cdsGeneric->First(); !m_client.cdsGeneric->Eof(); m_client.cdsGeneric->Next()) {
        const TField* state = m_client.cdsGeneric->FieldByName(QStringLiteral("State"));
        const TField* county = m_client.cdsGeneric->FieldByName(QStringLiteral("County"));
        // The combined code needs both numbers, so a record lacking either of them gets no row.
        if (state->IsNull() || county->IsNull())
            continue;
        const int stateCode = state->AsInteger();
        const int countyCode = county->AsInteger();
        appendStateCountyRow(m_RTcdsRepOptStCnty, stateCode, countyCode, setup.GetStateAbbr(stateCode),
                             setup.GetCountyName(stateCode, countyCode), false);
    }
    m_RTcdsRepOptStCnty->First();
}

// ---- groups, branches, analysts, business types

void VelmorDbRunTimeOptions::CreateRTcdsRepOptGroups()
{
    // The column names of the "All" row stay empty here, in contrast to the branches. Both fills
    // of this list start from this method and add their rows behind that one.
    RecreateRtDataSet(m_RTcdsRepOptGroups, organizationFields("LdPlusTenId", "LdPlusOrgId", 150));
    appendOrganizationAllRow(m_RTcdsRepOptGroups, "LdPlusTenId", "LdPlusOrgId", QString());
}

void VelmorDbRunTimeOptions::CreateAndFillRTcdsRepOptGroups(TdmVmCentralOptsClient* VmCentralOptsDB)
{
    // The association names supply everything shown for a group; the ranking database contributes
    // only the organization ids that occur in it.
    TClientDataSet* associations = RequireRtSource(VmCentralOptsDB, "central options").cdsAssociationNames;
    CreateRTcdsRepOptGroups();
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT Distinct(OrganizationId) FROM HdbMainData where OrganizationId <> ") +
                    SqlQuote(kAllFGuid));
    for (m_client.cdsGeneric->First(); !m_client.cdsGeneric->Eof(); m_client.cdsGeneric->Next()) {
        // Read by position because the query selects a single expression, so the code does not
        // depend on the name the database gives that column.
        const TField* organization = m_client.cdsGeneric->Fields()[0];
        // An organization with no entry among the association names is left out. The comparison
        // ignores case, as the two sources may write the same id in different letter case.
        if (organization->IsNull() ||
            !associations->Locate(QStringLiteral("LdPlus_OrganizationId"), organization->AsString(), loCaseInsensitive))
            continue;
        // Locate has left the association list on the matching row, so this and the reads below
        // belong to the organization just found. Nothing in between may move that list.
        const int code = associations->FieldByName(QStringLiteral("AssociationCode"))->AsInteger();
        m_RTcdsRepOptGroups->Append();
        setOrganizationRowDefaults(m_RTcdsRepOptGroups);
        SetRtValues(m_RTcdsRepOptGroups,
                    {{"Checked", false},
                     {"LdPlusTenId", associations->FieldByName(QStringLiteral("LdPlus_TenantId"))->AsString()},
                     {"LdPlusOrgId", associations->FieldByName(QStringLiteral("LdPlus_OrganizationId"))->AsString()},
                     {"Description", associations->FieldByName(QStringLiteral("AssociationName"))->AsString()},
                     {"SubCategory", QString()},
                     {"SubCategoryID", code},
                     {"LeftValue", code},
                     {"ColumnDesc", QString()},
                     {"OrderDesc", QString()},
                     {"SubCategoryDesc2", QString()}});
        m_RTcdsRepOptGroups->Post();
    }
    // Orders the groups by association code and not by name: codes 12 and 7 are shown as 0, 7, 12,
    // where 0 is the "All" row. That row stays first as long as the association codes are
    // positive.
    m_RTcdsRepOptGroups->SetIndexFieldNames(QStringLiteral("SubCategoryID"));
    m_RTcdsRepOptGroups->First();
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptBranchInfo()
{
    // Creates the "All" row and nothing more; FillRTcdsRepOptBranchInfoFrom adds the branches.
    RecreateRtDataSet(m_RTcdsRepOptBranchInfo, organizationFields("LdPlusOrgId", "LdPlusBranchId", 255));
    appendOrganizationAllRow(m_RTcdsRepOptBranchInfo, "LdPlusOrgId", "LdPlusBranchId", QStringLiteral("BranchId"));
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptAnalysts(TdmVmCentralOptsClient* /*VmCentralOptsDB*/)
{
    RecreateRtDataSet(m_RTcdsRepOptAnalysts, kAnalystFields);
    AppendRtRow(m_RTcdsRepOptAnalysts, {{"Checked", true}, {"AnalystName", kAll}});
    // The comparison with an empty string also drops records whose name is NULL, since in SQL such
    // a comparison is not true. Grouping lists each remaining name once.
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT AnalystName FROM HdbMainData where AnalystName <> '' "
                               "group by AnalystName order by AnalystName"));
    for (m_client.cdsGeneric->First(); !m_client.cdsGeneric->Eof(); m_client.cdsGeneric->Next())
        AppendRtRow(m_RTcdsRepOptAnalysts,
                    {{"Checked", false},
                     {"AnalystName", m_client.cdsGeneric->FieldByName(QStringLiteral("AnalystName"))->Value()}});
    m_RTcdsRepOptAnalysts->First();
}

void VelmorDbRunTimeOptions::CreateandFillRTcdsRepOptBusType(TdmVmMstFileClient* MasterFileTables)
{
    TClientDataSet* sectors = RequireRtSource(MasterFileTables, "master lists").cdsRMASector;
    RecreateRtDataSet(m_RTcdsRepOptBusType, kBusinessTypeFields);
    appendBusinessTypeRow(m_RTcdsRepOptBusType, 0, kAll, true);
    // When the sector table is not open, the list is still usable and holds just the "All" row.
    if (sectors->Active()) {
        for (sectors->First(); !sectors->Eof(); sectors->Next())
            appendBusinessTypeRow(m_RTcdsRepOptBusType, sectors->FieldByName(QStringLiteral("Sector"))->AsInteger(),
                                  sectors->FieldByName(QStringLiteral("Title"))->AsString(), false);
    }
    m_RTcdsRepOptBusType->First();
}

// ---- data sources and cost/market counts

void VelmorDbRunTimeOptions::CreateRTcdsRepOptDataSources()
{
    // Leaves the list empty, without an "All" row; the rows come from
    // FillRTcdsRepOptDataSourcesFrom.
    RecreateRtDataSet(m_RTcdsRepOptDataSources, kDataSourceFields);
}

void VelmorDbRunTimeOptions::clearDataSources()
{
    // The list may not have been created yet when a database is first read, so it is built on
    // demand before its rows are touched.
    if (!m_RTcdsRepOptDataSources->Active())
        CreateRTcdsRepOptDataSources();
    // A filter would keep hidden rows out of reach of the deletion, so it is switched off first.
    m_RTcdsRepOptDataSources->SetFiltered(false);
    DeleteAllRecords(m_RTcdsRepOptDataSources);
    m_client.DbHasAnalysis = m_client.DbHasCashFlows = m_client.DbHasCommercial = m_client.DbHasBsOnly = false;
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptDataSources()
{
    // A database that cannot be read must not keep the list and flags of the
    // one before.
    clearDataSources();
    OpenRtQuery(m_client.cdsGeneric,
                QStringLiteral("SELECT DISTINCT analysistype FROM HdbMainData ORDER BY analysistype"));
    FillRTcdsRepOptDataSourcesFrom(*m_client.cdsGeneric);
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptDataSourcesFrom(TDataSet& rows)
{
    // Cleared here as well because this method can be called directly with rows from elsewhere,
    // without passing through FillRTcdsRepOptDataSources.
    clearDataSources();
    // Does two jobs: it stops a code from being listed twice, and its size before the new code is
    // added gives the next RadioGroupIndex, so the first row gets 0.
    QList<int> appended;
    const auto append = [&](int code) {
        AppendRtRow(m_RTcdsRepOptDataSources,
                    {{"cdsGuid", NewSequentialGuid()},
                     {"AnalysisTypeCode", code},
                     {"AnalysisTypeDesc", dataSourceText(code)},
                     {"RadioGroupIndex", int(appended.size())},
                     {"Checked", false}});
        appended << code;
    };
    // Stored types 0, 1, 3, 7 and 8 give the codes 0, 5 and 8 with the indexes 0, 1 and 2: type 1
    // folds into the 0 already listed, 3 becomes 5, and 7 is passed over. A NULL type is treated
    // like an unknown one.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* type = rows.Fields()[0];
        const int code = type->IsNull() ? -1 : dataSourceOfAnalysisType(type->AsInteger());
        if (code >= 0 && !appended.contains(code))
            append(code);
    }
    m_client.DbHasAnalysis = appended.contains(0);
    m_client.DbHasCashFlows = appended.contains(5);
    m_client.DbHasCommercial = appended.contains(8);
    // Left False even when only balance sheets are there: the option pages
    // offer "Balance Sheet Only" through the row below instead.
    m_client.DbHasBsOnly = false;
    // Reached when no row led to a listed source, which includes a table without any rows. The
    // list therefore always ends up with at least one entry, here with index 0.
    if (appended.isEmpty())
        append(7);
    m_RTcdsRepOptDataSources->First();
}

void VelmorDbRunTimeOptions::CreateRTcdsRepOptCostMktCount()
{
    RecreateRtDataSet(m_RTcdsRepOptCostMktCount, kCostMarketFields);
    // Market first, as the fill and the option page's radio items have it.
    for (const char* description : {"Market", "Cost"})
        AppendRtRow(m_RTcdsRepOptCostMktCount,
                    {{"cdsGuid", NewSequentialGuid()}, {"Description", QLatin1String(description)}, {"Count", 0}});
    m_RTcdsRepOptCostMktCount->First();
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptCostMktCount(int iYear, const TdmVMUserRoles& UserRoles)
{
    if (!m_RTcdsRepOptCostMktCount->Active())
        CreateRTcdsRepOptCostMktCount();
    // The two rows are not updated in place but deleted and appended again at the end, with new
    // guids, so a guid remembered from before this call no longer finds its row.
    DeleteAllRecords(m_RTcdsRepOptCostMktCount);
    int marketCount = 0;
    int costCount = 0;
    // Year 0 is the value of the "All" year row. It runs neither the remote nor the local query,
    // and both counts stay 0.
    if (iYear != 0 && m_client.ProgramState().UsesRemoteData()) {
        const TLdplusControlTicketInfo& ticket = m_client.ProgramState().LdplusControlTicket();
        TdmQvnp_FileServerClient client;
        const auto remoteCount = [&](int valuationCode, const char* failureText) {
            QString lastError;
            // Starts as true and is cleared only once the remote call has returned. A call that
            // never gets that far is thus told apart from an answer without rows: the first shows
            // a message and counts as 0, the second counts as 0 silently.
            bool failed = true;
            TClientDataSet* rows = ReadRemoteDataSet(
                client,
                [&](TdmQvnp_FileServerMethods& methods) {
                    // The request carries the user's tenant, organization, branch and user
                    // restrictions along with the valuation code and the year.
                    TClientDataSet* answer = methods.GetCostMarketCountForCnI(
                        ticket.MarbelKeySecret(), UserRoles.MyTenantIdRestriction(), UserRoles.MyOrgIdRestriction(),
                        UserRoles.MyBranchIdRestriction(), UserRoles.MyUserIdRestriction(), valuationCode, iYear);
                    failed = false;
                    return answer;
                },
                &lastError);
            if (failed) {
                m_client.ProgramState().Messages().information(LdTranslate(QLatin1String(failureText)));
                return 0;
            }
            if (!rows || !rows->Active() || rows->IsEmpty())
                return 0;
            rows->First();
            return rows->FieldByName(QStringLiteral("FinalCount"))->AsInteger();
        };
        // The codes 1 for market and 2 for cost are the same ones the local query compares with
        // RatioValutationMethod, so both branches have to be changed together.
        marketCount = remoteCount(1, "Unable to retrieve CnI Market counts form the database.");
        costCount = remoteCount(2, "Unable to retrieve CnI Cost counts form the database.");
    } else if (iYear != 0) {
        // Each arg call replaces the lowest numbered marker still left, so the alias, the year and
        // the method must be supplied in exactly that order. The alias must also equal the field
        // name given to firstRowCount. Because of the grouping, a method without records returns
        // no row, which is then read as 0.
        const QString start = QStringLiteral("select count(RatioValutationMethod) as %1 from C_N_I_Info Inner Join "
                                             "HdbMainData On C_N_I_Info.HdbMainDataId = HdbMainData.HdbMainDataId "
                                             "where year = %2 and analysistype = 8 and RatioValutationMethod = %3 "
                                             "group by RatioValutationMethod");
        marketCount = firstRowCount(m_client.cdsGeneric, start.arg(QStringLiteral("MarketCount")).arg(iYear).arg(1),
                                    "MarketCount");
        costCount =
            firstRowCount(m_client.cdsGeneric, start.arg(QStringLiteral("CostCount")).arg(iYear).arg(2), "CostCount");
    }
    AppendRtRow(m_RTcdsRepOptCostMktCount,
                {{"cdsGuid", NewSequentialGuid()}, {"Description", QStringLiteral("Market")}, {"Count", marketCount}});
    AppendRtRow(m_RTcdsRepOptCostMktCount,
                {{"cdsGuid", NewSequentialGuid()}, {"Description", QStringLiteral("Cost")}, {"Count", costCount}});
    m_RTcdsRepOptCostMktCount->First();
}

// ---- the web edition's lists from the service's rows

namespace {

// The first row of the organization user list whose field holds value
// exactly, or false.
bool locateUser(TClientDataSet* users, const char* field, const QString& value)
{
    // On success the user list is left on the row found, which userText then reads. An empty value
    // is refused, so a record without an id is not matched to a user whose field is blank. With
    // the user list closed nothing is found, and the lists that depend on it keep just their "All"
    // row.
    return !value.isEmpty() && users->Active() && users->Locate(QLatin1String(field), value);
}

QString userText(TClientDataSet* users, const char* field)
{
    // Reads whichever row is current, so it is meaningful only after locateUser has returned true
    // and before the list is moved again.
    return users->FieldByName(QLatin1String(field))->AsString();
}

// A group or branch row drawn from a user row: ids, description, column.
void appendOrganizationRow(TClientDataSet* list, RtValues values)
{
    // The values are applied in three layers: the shared defaults, the neutral values for a group
    // or branch, and last the caller's own. A caller therefore names just the fields that differ,
    // as a branch does with its "BranchId" column.
    list->Append();
    setOrganizationRowDefaults(list);
    SetRtValues(list,
                {{"Checked", false},
                 {"SubCategoryID", 0},
                 {"LeftValue", 0},
                 {"SubCategory", QString()},
                 {"ColumnDesc", QString()},
                 {"OrderDesc", QString()},
                 {"SubCategoryDesc2", QString()}});
    SetRtValues(list, values);
    list->Post();
}

} // namespace

void VelmorDbRunTimeOptions::FillRTcdsVMplusOrgUserListFrom(TDataSet& rows)
{
    // This list has to be filled before the groups, analysts and branches of the service, since
    // those three keep only rows whose id is found in it.
    CreateCdsVMplusOrgUserList();
    // These names are used for reading the service's row and for writing the list, so each of them
    // must exist on both sides. The guid and the combined user name are not copied but made here.
    const char* const copied[] = {"tenantid",   "tenantname", "organizationid", "organizationname", "BranchId",
                                  "branchname", "UserId",     "userfirstname",  "userlastname"};
    for (rows.First(); !rows.Eof(); rows.Next()) {
        m_RTcdsVMplusOrgUserList->Append();
        m_RTcdsVMplusOrgUserList->FieldByName(QStringLiteral("cdsGuid"))->SetAsString(NewSequentialGuid());
        for (const char* field : copied)
            m_RTcdsVMplusOrgUserList->FieldByName(QLatin1String(field))
                ->SetAsString(rows.FieldByName(QLatin1String(field))->AsString());
        m_RTcdsVMplusOrgUserList->FieldByName(QStringLiteral("username"))
            ->SetAsString(rows.FieldByName(QStringLiteral("userfirstname"))->AsString() + QLatin1Char(' ') +
                          rows.FieldByName(QStringLiteral("userlastname"))->AsString());
        m_RTcdsVMplusOrgUserList->Post();
    }
    m_RTcdsVMplusOrgUserList->First();
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptStCntyFrom(TDataSet& rows, TdmLdSetFileClient& setup)
{
    CreateRTcdsRepOptStCnty();
    // Remembers the state of the previous row. State 0 equals this starting value, so rows that
    // begin with it get no state row of their own, and code 0 is left to the "All" row.
    int lastState = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* stateField = rows.FieldByName(QStringLiteral("State"));
        const TField* countyField = rows.FieldByName(QStringLiteral("County"));
        if (stateField->IsNull() || countyField->IsNull())
            continue;
        const int state = stateField->AsInteger();
        const QString abbreviation = setup.GetStateAbbr(state);
        // A change of state inserts a row for the whole state ahead of its counties. Rows (19, 1),
        // (19, 3) and (31, 5) produce the codes 19000, 19001, 19003, 31000 and 31005. This relies
        // on the rows being grouped by state; a state that comes back later would get a second
        // state row.
        if (state != lastState) {
            appendStateCountyRow(m_RTcdsRepOptStCnty, state, 0, abbreviation, QString(), false);
            // The row just posted is still the current one, so it can be reworked at once. With
            // the county left out of the expression, state 19 compares 19000 with 19000 whatever
            // the county, and the row covers the entire state. The description is also replaced,
            // as the helper had joined a comma and an empty county name to it.
            m_RTcdsRepOptStCnty->Edit();
            SetRtValues(m_RTcdsRepOptStCnty,
                        {{"Description", abbreviation},
                         {"SubCategory", abbreviation},
                         {"ColumnDesc", QStringLiteral("(1000 * [state])")},
                         {"SubCategoryDesc2", QString()}});
            m_RTcdsRepOptStCnty->Post();
            lastState = state;
        }
        const int county = countyField->AsInteger();
        appendStateCountyRow(m_RTcdsRepOptStCnty, state, county, abbreviation, setup.GetCountyName(state, county),
                             false);
    }
    m_RTcdsRepOptStCnty->First();
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptGroupsFrom(TDataSet& rows)
{
    CreateRTcdsRepOptGroups();
    struct Group
    {
        QString tenant, organization, name;
    };
    // The groups are collected first and appended after sorting, so the list needs no index and
    // the "All" row created above remains at the front.
    QList<Group> groups;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The row supplies just the id; tenant, organization and name are taken from the first
        // user who belongs to that organization. An organization without a listed user is left
        // out.
        if (!locateUser(m_RTcdsVMplusOrgUserList, "organizationid",
                        rows.FieldByName(QStringLiteral("OrganizationId"))->AsString()))
            continue;
        groups << Group{userText(m_RTcdsVMplusOrgUserList, "tenantid"),
                        userText(m_RTcdsVMplusOrgUserList, "organizationid"),
                        userText(m_RTcdsVMplusOrgUserList, "organizationname")};
    }
    // Ordered by name, but after the "All" row, which the criteria pages
    // take to be the first.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    for (const Group& group : groups)
        appendOrganizationRow(
            m_RTcdsRepOptGroups,
            {{"LdPlusTenId", group.tenant}, {"LdPlusOrgId", group.organization}, {"Description", group.name}});
    m_RTcdsRepOptGroups->First();
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptAnalystsFrom(TDataSet& rows)
{
    std::vector<RtFieldSpec> fields = kAnalystFields;
    // Added to a copy, so the shared layout stays as it is for CreateRTcdsRepOptAnalysts. The guid
    // lets two analysts of the same name be told apart; the "All" row leaves it empty.
    fields.push_back(RtText("AnalystGuid", 40));
    RecreateRtDataSet(m_RTcdsRepOptAnalysts, fields);
    AppendRtRow(m_RTcdsRepOptAnalysts, {{"Checked", true}, {"AnalystName", kAll}, {"AnalystGuid", QString()}});
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString analyst = rows.FieldByName(QStringLiteral("PrimaryBankerUserId"))->AsString();
        // The user list decides only whether the analyst is shown. The name still comes from the
        // service's row, so it can differ from the user name in that list.
        if (!locateUser(m_RTcdsVMplusOrgUserList, "UserId", analyst))
            continue;
        AppendRtRow(m_RTcdsRepOptAnalysts,
                    {{"Checked", false},
                     {"AnalystName", rows.FieldByName(QStringLiteral("PrimaryBankerName"))->AsString()},
                     {"AnalystGuid", analyst}});
    }
    m_RTcdsRepOptAnalysts->First();
}

void VelmorDbRunTimeOptions::FillRTcdsRepOptBranchInfoFrom(TDataSet& rows)
{
    CreateRTcdsRepOptBranchInfo();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString branch = rows.FieldByName(QStringLiteral("BranchId"))->AsString();
        // Several users can share a branch; the first one found supplies its organization and
        // name. A branch to which no listed user belongs gets no row.
        if (!locateUser(m_RTcdsVMplusOrgUserList, "BranchId", branch))
            continue;
        const QString name = userText(m_RTcdsVMplusOrgUserList, "branchname");
        // The name is written to three fields, replacing the empty texts set by
        // appendOrganizationRow, while SubCategoryID and LeftValue keep their 0. The branch is
        // identified by LdPlusBranchId.
        appendOrganizationRow(m_RTcdsRepOptBranchInfo,
                              {{"LdPlusOrgId", userText(m_RTcdsVMplusOrgUserList, "organizationid")},
                               {"LdPlusBranchId", branch},
                               {"Description", name},
                               {"SubCategory", name},
                               {"SubCategoryDesc1", name},
                               {"ColumnDesc", QStringLiteral("BranchId")},
                               {"OrderDesc", QStringLiteral("BranchId")}});
    }
    m_RTcdsRepOptBranchInfo->First();
}
