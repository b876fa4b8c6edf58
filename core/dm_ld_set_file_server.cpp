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

} // namespace

// The setup lists the program's clients bind, in the module's order.
TdmLdSetFileServer::TdmLdSetFileServer() : ReferenceDatabaseServer(TSqlConnection::omReadWrite)
{
    AddQueries({
        {"dspCrop", "sdsCrop", "select * from crops order by HistoricCode", editable, upWhereKeyOnly},
        {"dspFeedEq", "sdsFeedEq", "select * from FeedEquivalents order by HistoricCode", editable, upWhereKeyOnly},
        {"dspIncome", "sdsIncome", "select * from Income order by HistoricCode", editable, upWhereKeyOnly},
        {"dspExpense", "sdsExpense", "select * from Expense order by HistoricCode", editable, upWhereKeyOnly},
        {"dspLvstEnt", "sdsLvstEnt", "select * from LvstEnterprise order by HistoricCode", editable, upWhereKeyOnly},
        {nullptr,
         "sdsLvstProd",
         "select * from LvstProducts where LvstEnterprise_Guid = :LvstEnterprise_Guid order by DisplayOrder",
         {},
         upWhereKeyOnly,
         "sdsLvstEnt"},
        {"dspLdGeneral", "sdsLdGeneral", "select * from LdGeneral", noClientText, upWhereKeyOnly},
        {"dspCropUnits", "sdsCropUnits", "select * from CropUnits order by UnitName", noClientText, upWhereKeyOnly},
        {"dspLvstUnits", "sdsLvstUnits", "select * from LivestockUnits order by UnitName", noClientText,
         upWhereKeyOnly},
        {"dspStates", "sdsStates", "select * from StateInfo order by Name", noClientText, upWhereKeyOnly},
        {"dspFileType", "sdsFileType", "select * from LookupBSType order by BSType", noClientText, upWhereAll},
        {"dspAllBSAccounts", "sdsAllBSAccounts", "select * from BSAccounts order by BSType, DisplayOrder", multiRecord,
         upWhereKeyOnly},
        {"dspHDBReportMain", "sdsHDBReportMain",
         "select * from HDBReportMain where HDBReportMain_Guid = :HDBReportMain_Guid", cascade, upWhereKeyOnly},
        {nullptr,
         "sdsHDBReportRows",
         "select * from HDBReportRows where HDBReportMain_Guid = :HDBReportMain_Guid order by DisplayOrder",
         {},
         upWhereKeyOnly,
         "sdsHDBReportMain"},
        {"dspAllHDBReports", "sdsAllHDBReports", "select * from HDBReportMain order by ReportType, Description",
         noClientText, upWhereKeyOnly},
        {"dspOutputTitles", "sdsOutputTitles",
         "select * from OutputTitles where FileType = :FileType order by HistoricCode, BusinessType", noClientText,
         upWhereKeyOnly},
        {"dspGeneric", "dsGeneric", "", multiRecord, upWhereAll},
        {"dspCountyInfo", "sdsCountyInfo", "select * from CountyInfo order by StateAbbreviation, Name", noClientText,
         upWhereKeyOnly},
        {"dspScorecardRanges", "sdsScorecardRanges", "select * from ScorecardRanges order by DisplayOrder",
         noClientText, upWhereKeyOnly},
        {nullptr,
         "sdsScorecardYearData",
         "select * from ScorecardYearData where ScorecardRanges_Guid = :ScorecardRanges_Guid order by Year Desc",
         {},
         upWhereKeyOnly,
         "sdsScorecardRanges"},
        {"dspLvstAnOtherInput", "sdsLvstAnOtherInput",
         "select * from LvstAnOthInput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder",
         noClientText, upWhereAll},
        {"dspLvstAnOtherOutput", "sdsLvstAnOtherOutput",
         "select * from LvstAnOthOutput where LvstAnOtherInfo_guid = :LvstAnOtherInfo_Guid order by DisplayOrder",
         noClientText, upWhereAll},
    });
    sdsExecuteOnly = CreateQuery(QStringLiteral("sdsExecuteOnly"), QString());
    sdsLvstUnits = FindDataSet(QStringLiteral("sdsLvstUnits"));
}

void TdmLdSetFileServer::AfterConnect()
{
    sqlite3_set_authorizer(Connection().Handle(), setupDatabaseAuthorizer, nullptr);
    // The program shows the units of the installation's country only.
    sdsLvstUnits->SetSQL(QStringLiteral("select * from LivestockUnits where CountryCode = 0 order by UnitName"));
}

int TdmLdSetFileServer::execLockStatement(const QString& sql, const QString& InUseByDesc, int InUseByMachineID)
{
    sdsExecuteOnly->Close();
    sdsExecuteOnly->SetSQL(sql);
    sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByDesc"))->SetAsString(InUseByDesc);
    sdsExecuteOnly->Params().ParamByName(QStringLiteral("InUseByMachineID"))->SetAsInteger(InUseByMachineID);
    return sdsExecuteOnly->ExecSQL();
}

// One statement each to claim and to confirm, without waiting and trying
// again: an answer comes at once, and the claim cannot take a lock that
// another program holds, since the engine runs the conditional update as one
// step.
int TdmLdSetFileServer::LockSetupDB(const QString& InUseByDesc, int InUseByMachineID)
{
    const QString set =
        QStringLiteral("UPDATE LdGeneral SET InUseByDesc = :InUseByDesc, InUseByMachineID = :InUseByMachineID WHERE ");
    try {
        int result = 2;
        if (execLockStatement(set + QStringLiteral("(InUseByDesc = '') OR (InUseByDesc IS NULL)"), InUseByDesc,
                              InUseByMachineID) > 0)
            result = 0;
        else if (execLockStatement(set +
                                       QStringLiteral("(InUseByDesc = :InUseByDesc) AND "
                                                      "(InUseByMachineID = :InUseByMachineID)"),
                                   InUseByDesc, InUseByMachineID) > 0)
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
        execLockStatement(QStringLiteral("UPDATE LdGeneral SET InUseByDesc = '', InUseByMachineID = 0 WHERE "
                                         "(InUseByDesc = :InUseByDesc) AND (InUseByMachineID = :InUseByMachineID)"),
                          m_lockedByDesc, m_lockedByMachineID);
        m_lockedByDesc.clear();
        m_lockedByMachineID = 0;
    } catch (const Exception&) {
        // The options window calls this as it closes and cannot take an
        // error.  A lock that could not be cleared stays in the file under
        // this user and machine, whose next lock takes it back (LockSetupDB
        // answers 1), and the names stay here for a later call to try again.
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
