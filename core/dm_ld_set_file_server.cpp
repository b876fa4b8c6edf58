#include "core/dm_ld_set_file_server.h"

#include <sqlite3.h>

#include "platform/dataset/sql_query.h"
#include "platform/text/delphi_exception.h"

namespace {

bool sameName(const char* name, const char* expected)
{
    return name && sqlite3_stricmp(name, expected) == 0;
}

// The engine asks before every table or column a statement touches.  Reads
// pass; of the writes only the lock columns and the stored report
// definitions do, so no code path can change the setup lists that every
// program reading this file relies on.
int setupDatabaseAuthorizer(void*, int action, const char* arg1, const char* arg2, const char*, const char*)
{
    // The engine's own catalogue is asked for too (reading a table's
    // columns); a statement can change it only through the schema pragma,
    // which is refused.
    const bool catalogue = arg1 && sqlite3_strnicmp(arg1, "sqlite_", 7) == 0;
    switch (action) {
    case SQLITE_PRAGMA:
        return sameName(arg1, "writable_schema") ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_UPDATE:
        if (!catalogue && sameName(arg1, "LdGeneral"))
            return sameName(arg2, "InUseByDesc") || sameName(arg2, "InUseByMachineID") ? SQLITE_OK : SQLITE_DENY;
        [[fallthrough]];
    case SQLITE_INSERT:
    case SQLITE_DELETE:
        if (catalogue)
            return SQLITE_OK;
        return sameName(arg1, "HDBReportMain") || sameName(arg1, "HDBReportRows") ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

const QString lockSetText = QStringLiteral(
    "UPDATE LdGeneral SET InUseByDesc = :InUseByDesc, InUseByMachineID = :InUseByMachineID WHERE ");

}  // namespace

// The setup lists the program's clients bind, in the module's order.
TdmLdSetFileServer::TdmLdSetFileServer()
    : ReferenceDatabaseServer(TSqlConnection::omReadWrite)
{
    AddProvider(QStringLiteral("dspCrop"), QStringLiteral("sdsCrop"),
                QStringLiteral("select * from crops order by HistoricCode"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAutoRefresh | poPropogateChanges, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFeedEq"), QStringLiteral("sdsFeedEq"),
                QStringLiteral("select * from FeedEquivalents order by HistoricCode"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAutoRefresh | poPropogateChanges, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspIncome"), QStringLiteral("sdsIncome"),
                QStringLiteral("select * from Income order by HistoricCode"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAutoRefresh | poPropogateChanges, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspExpense"), QStringLiteral("sdsExpense"),
                QStringLiteral("select * from Expense order by HistoricCode"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAutoRefresh | poPropogateChanges, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLvstEnt"), QStringLiteral("sdsLvstEnt"),
                QStringLiteral("select * from LvstEnterprise order by HistoricCode"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates | poAutoRefresh | poPropogateChanges, upWhereKeyOnly);
    AddDetail(QStringLiteral("sdsLvstProd"), QStringLiteral("sdsLvstEnt"),
              QStringLiteral("select * from LvstProducts where LvstEnterprise_Guid = :LvstEnterprise_Guid order by DisplayOrder"));
    AddProvider(QStringLiteral("dspLdGeneral"), QStringLiteral("sdsLdGeneral"),
                QStringLiteral("select * from LdGeneral"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspCropUnits"), QStringLiteral("sdsCropUnits"),
                QStringLiteral("select * from CropUnits order by UnitName"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspLvstUnits"), QStringLiteral("sdsLvstUnits"),
                QStringLiteral("select * from LivestockUnits order by UnitName"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspStates"), QStringLiteral("sdsStates"),
                QStringLiteral("select * from StateInfo order by Name"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspFileType"), QStringLiteral("sdsFileType"),
                QStringLiteral("select * from LookupBSType order by BSType"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspAllBSAccounts"), QStringLiteral("sdsAllBSAccounts"),
                QStringLiteral("select * from BSAccounts order by BSType, DisplayOrder"),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddProvider(QStringLiteral("dspHDBReportMain"), QStringLiteral("sdsHDBReportMain"),
                QStringLiteral("select * from HDBReportMain where HDBReportMain_Guid = :HDBReportMain_Guid"),
                poAllowCommandText | poCascadeDeletes | poCascadeUpdates | poAllowMultiRecordUpdates, upWhereKeyOnly);
    AddDetail(QStringLiteral("sdsHDBReportRows"), QStringLiteral("sdsHDBReportMain"),
              QStringLiteral("select * from HDBReportRows where HDBReportMain_Guid = :HDBReportMain_Guid order by DisplayOrder"));
    AddProvider(QStringLiteral("dspAllHDBReports"), QStringLiteral("sdsAllHDBReports"),
                QStringLiteral("select * from HDBReportMain order by ReportType, Description"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspOutputTitles"), QStringLiteral("sdsOutputTitles"),
                QStringLiteral("select * from OutputTitles where FileType = :FileType order by HistoricCode, BusinessType"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspGeneric"), QStringLiteral("dsGeneric"),
                QString(),
                poAllowCommandText | poAllowMultiRecordUpdates, upWhereAll);
    AddProvider(QStringLiteral("dspCountyInfo"), QStringLiteral("sdsCountyInfo"),
                QStringLiteral("select * from CountyInfo order by StateAbbreviation, Name"),
                TProviderOptions(), upWhereKeyOnly);
    AddProvider(QStringLiteral("dspScorecardRanges"), QStringLiteral("sdsScorecardRanges"),
                QStringLiteral("select * from ScorecardRanges order by DisplayOrder"),
                TProviderOptions(), upWhereKeyOnly);
    AddDetail(QStringLiteral("sdsScorecardYearData"), QStringLiteral("sdsScorecardRanges"),
              QStringLiteral("select * from ScorecardYearData where ScorecardRanges_Guid = :ScorecardRanges_Guid order by Year Desc"));
    AddProvider(QStringLiteral("dspLvstAnOtherInput"), QStringLiteral("sdsLvstAnOtherInput"),
                QStringLiteral("select * from LvstAnOthInput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder"),
                TProviderOptions(), upWhereAll);
    AddProvider(QStringLiteral("dspLvstAnOtherOutput"), QStringLiteral("sdsLvstAnOtherOutput"),
                QStringLiteral("select * from LvstAnOthOutput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder"),
                TProviderOptions(), upWhereAll);
    sdsExecuteOnly = CreateQuery(QStringLiteral("sdsExecuteOnly"), QString());
    sdsLvstUnits = FindDataSet(QStringLiteral("sdsLvstUnits"));
}

void TdmLdSetFileServer::AfterConnect()
{
    sqlite3_set_authorizer(Connection().Handle(), setupDatabaseAuthorizer, nullptr);
    // The program shows the units of the installation's country only.
    sdsLvstUnits->SetSQL(QStringLiteral("select * from LivestockUnits where CountryCode = 0 order by UnitName"));
}

// One statement each to claim and to confirm, without waiting and trying
// again: an answer comes at once, and the claim cannot take a lock that
// another program holds, since the engine runs the conditional update as one
// step.
int TdmLdSetFileServer::LockSetupDB(const QString& InUseByDesc, int InUseByMachineID)
{
    const auto run = [&](const QString& condition) {
        sdsExecuteOnly->Close();
        sdsExecuteOnly->SetSQL(lockSetText + condition);
        sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByDesc"))->SetAsString(InUseByDesc);
        sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByMachineID"))->SetAsInteger(InUseByMachineID);
        return sdsExecuteOnly->ExecSQL();
    };
    try {
        int result = 2;
        if (run(QStringLiteral("(InUseByDesc = '') OR (InUseByDesc IS NULL)")) > 0)
            result = 0;
        else if (run(QStringLiteral("(InUseByDesc = :InUseByDesc) AND (InUseByMachineID = :InUseByMachineID)")) > 0)
            result = 1;
        if (result != 2) {
            m_lockedByDesc = InUseByDesc;
            m_lockedByMachineID = InUseByMachineID;
        }
        return result;
    } catch (const Exception&) {
        sdsExecuteOnly->Close();
        return -1;
    }
}

void TdmLdSetFileServer::UnlockSetupDB()
{
    if (m_lockedByDesc.isEmpty())
        return;
    try {
        sdsExecuteOnly->Close();
        sdsExecuteOnly->SetSQL(QStringLiteral(
            "UPDATE LdGeneral SET InUseByDesc = '', InUseByMachineID = 0 "
            "WHERE (InUseByDesc = :InUseByDesc) AND (InUseByMachineID = :InUseByMachineID)"));
        sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByDesc"))->SetAsString(m_lockedByDesc);
        sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByMachineID"))->SetAsInteger(m_lockedByMachineID);
        sdsExecuteOnly->ExecSQL();
        m_lockedByDesc.clear();
        m_lockedByMachineID = 0;
    } catch (const Exception&) {
    }
}

bool TdmLdSetFileServer::SetupDBIsLocked()
{
    try {
        sdsExecuteOnly->Close();
        sdsExecuteOnly->SetSQL(QStringLiteral(
            "SELECT InUseByDesc, InUseByMachineID FROM LdGeneral WHERE ((InUseByDesc = '') OR (InUseByDesc IS NULL)) "
            "AND (InUseByMachineID = 0)"));
        sdsExecuteOnly->Open();
        const bool locked = sdsExecuteOnly->IsEmpty();
        sdsExecuteOnly->Close();
        return locked;
    } catch (const Exception&) {
        // A lock that cannot be read must not pass for a free database.
        sdsExecuteOnly->Close();
        return true;
    }
}
