// The client data module of the open ranking database: the datasets through
// which the rest of the program reads and writes it.  Provider-bound datasets
// name the providers of TdmVelmorDbServer (the loaded files' FileInfo rows,
// one farm-year, the version row, the crop prices, scratch result sets opened
// on SQL text and the current farm's report data); in-memory datasets without
// a provider hold the saved-option rows and the run-time report-option
// datasets that option pages, the report query builder and the report
// modules read.  It also keeps the current report option objects and a few
// flags describing the open database.
//
// The open database file object creates it over the server module of
// GetServerInterface() and keeps it for its whole life, across the opening
// and closing of files.  In the web edition no file stands behind it: its
// datasets are not bound to the server module and its SQL goes to the remote
// file service (ranking_sql_access.h).
//
//     TdmVelmorDbClient client(state, true, server, server->GetLocalRemoteServer());
//     client.LoadData(fileId);   // cdsFileInfo holds the file's row, if any
#pragma once

#include <QString>
#include <memory>

#include "core/dm_ld_custom_client.h"
#include "core/vm_decl.h"
#include "rankingdb/client/dm_velmor_db_client_highlight.h"
#include "rankingdb/client/dm_velmor_db_client_item_lists.h"
#include "rankingdb/client/dm_velmor_db_client_remote_report_data.h"
#include "rankingdb/client/dm_velmor_db_client_report_values.h"
#include "rankingdb/client/dm_velmor_db_client_run_time_options.h"
#include "rankingdb/client/dm_velmor_db_client_saved_options.h"
#include "rankingdb/client/dm_velmor_db_client_selection_lists.h"
#include "rankingdb/client/dm_velmor_db_client_views.h"

class RankingDbProgramState;
class TdmLdSetFileClient;
class TdmVMUserRoles;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TDataSet;
class TSqlConnection;

class TdmVelmorDbClient : public TdmLdCustomClient
{
public:
    TdmVelmorDbClient(const RankingDbProgramState& state, bool ThisIsVelmor,
                      std::shared_ptr<TdmLdCustomServer> SoapServer, TLocalConnection* ARemoteServer);
    ~TdmVelmorDbClient() override;

    // ---- overrides of the client base
    static QString GetServerInterface() { return QStringLiteral("IdmVelmorDbServer"); }
    QString GetMainTableName() override { return QStringLiteral("cdsFileInfo"); }
    QString GetMainTableKeyFieldName() override { return QStringLiteral("FileId"); }
    QString GetAltTableKeyFieldName() const { return QStringLiteral("MarbelIdYear"); }
    // Outside the web edition every dataset with a provider; in it none.
    bool IsProviderDataSet(TClientDataSet* DataSet) override;
    TClientDataSet* GetMainCDS() override { return cdsFileInfo; }
    // Opens cdsFileInfo on the FileInfo rows of one FileId (maybe none).
    // False with the reason in LoadDataErrMsg when the open fails.
    bool LoadData(const QString& sUniqueID) override;
    // Writes the changes of cdsFileInfo; False when a row was refused or
    // the write failed.
    bool SaveData() override;

    // ---- loaded files and farm-years
    // Deletes one farm-year with every farm row below it.  False (and
    // nothing done) in the web edition; database errors and a key that is
    // not a GUID raise.
    bool DeleteOneItem(const QString& sHdbMainDataId);
    // Deletes a loaded file: its FileInfo rows and its farm-years with every
    // row below them, all or nothing.  As DeleteOneItem otherwise.
    bool DeleteTheFile(const QString& sFileId);
    // cdsGeneric open on every FileInfo row; opened only when it is not
    // already open on them.
    TClientDataSet* GetAllFileInfo();
    // Whether the tenant has a farm-year of that farm number in that
    // county of that state (any year).  False also when the search fails.
    bool ThisFileExistsInTheDb(const QString& sTenantId, int iState, int iCounty, int iFbmFarmId);
    // Writes the structure version and creation time into the Version
    // row of a new database (the template's row, or a new one when the
    // table is empty).  False when the write fails.
    bool WriteNewDatabaseVersion(int iVersionVelmor);

    // ---- the current farm-year's report data and its values by historic code
    VelmorDbReportValues& ReportValues() { return m_reportValues; }
    const VelmorDbReportValues& ReportValues() const { return m_reportValues; }

    // ---- the current report options and the criteria lists of the report being built
    VelmorDbRunTimeOptions& RunTimeOptions() { return m_runTimeOptions; }
    const VelmorDbRunTimeOptions& RunTimeOptions() const { return m_runTimeOptions; }

    // ---- the saved report options and the report control options
    VelmorDbSavedOptions& SavedOptions() { return m_savedOptions; }
    const VelmorDbSavedOptions& SavedOptions() const { return m_savedOptions; }

    // ---- report control options (dm_velmor_db_client_control_options.cpp)
    // Prepares a database just made from the template: stores the default
    // report control options, and only when that succeeded writes its
    // structure version (the master lists' newest) and creation time.
    bool SetupDataFromScratch(TdmVmMstFileClient* MasterListsDB);
    using TdmLdCustomClient::SetupDataFromScratch;
    // The copyright line of the edition the program runs as.
    QString EditionCopyrightLine() const;

    // ---- the income, expense and enterprise item lists
    VelmorDbItemLists& ItemLists() { return m_itemLists; }
    const VelmorDbItemLists& ItemLists() const { return m_itemLists; }
    // ---- the criteria lists between the current criteria and the ticks
    VelmorDbSelectionLists& SelectionLists() { return m_selectionLists; }
    // ---- the views of a report run
    VelmorDbViews& Views() { return m_views; }
    // ---- the highlight candidate lists
    VelmorDbHighlightCandidates& HighlightCandidates() { return m_highlightCandidates; }
    // ---- the web edition's report numbers computed by the remote service
    VelmorDbRemoteReports& RemoteReports() { return m_remoteReports; }

    const RankingDbProgramState& ProgramState() const { return m_state; }
    bool ThisIsVelmor() const { return FbThisIsVelmor; }

    // ---- state of the open database and of the report being built
    bool RtDataSetsPopulated = false;
    bool DbHasBsOnly = false;
    bool DbHasAnalysis = false;
    bool DbHasCashFlows = false;
    bool DbHasCommercial = false;
    bool FbInternalNamesProtected = false;
    bool FbInternalUserPasswordOK = false;
    QString FsInternalNamesPassword;
    bool FCreateMultipleReps = false;
    bool FCreateMultiTenure = false;
    bool FCreateMultiLvstOut = false;
    QString FLvstEntSizeTitle;
    // 0 analysis, 5 projections, 7 balance sheet only, 8 commercial.
    int FCurrRepDataSource = 0;
    int FCnI_MarketOrCost = 0;
    bool FCurrRepFinishedOk = false;

    // ---- provider-bound datasets
    TClientDataSet* cdsFileInfo = nullptr;
    TClientDataSet* cdsHdbMainData = nullptr;
    TClientDataSet* cdsVersion = nullptr;
    TClientDataSet* cdsCp_Price = nullptr;
    TClientDataSet* cdsGeneric = nullptr;
    TClientDataSet* cdsGeneric2 = nullptr;
    TClientDataSet* cdsGeneric3 = nullptr;
    TClientDataSet* cdsGeneric4 = nullptr;
    TClientDataSet* cdsGeneric5 = nullptr;
    TClientDataSet* cdsGeneric6 = nullptr;
    TClientDataSet* cdsFarmSearch = nullptr;

private:
    // The connection of the server module, for statements that must run
    // together; raises when the module has none.
    TSqlConnection& serverConnection() const;
    void executeOnGeneric(const QString& sql, const QString& paramName, const QString& id);
    // The concerns below share the scratch datasets, the server connection
    // and the reconcile switch of the module.
    friend class VelmorDbRunTimeOptions;
    friend class VelmorDbSavedOptions;

    // Creates every dataset of the module, in the order it has always held
    // them: the provider-bound ones, then those it fills itself.
    void createDataSets();

    const RankingDbProgramState& m_state;
    bool FbThisIsVelmor = false;
    VelmorDbReportValues m_reportValues;
    VelmorDbSavedOptions m_savedOptions{*this};
    VelmorDbRunTimeOptions m_runTimeOptions{*this};
    VelmorDbItemLists m_itemLists{*this};
    VelmorDbSelectionLists m_selectionLists{*this};
    VelmorDbViews m_views{*this};
    VelmorDbHighlightCandidates m_highlightCandidates{*this};
    VelmorDbRemoteReports m_remoteReports{*this};
};
