// The saved report options of the open ranking database: the one-row
// datasets of the report control options, ranking options, report criteria
// and error-check options, and their loads and saves in the open file or,
// in the web edition, with the remote file service (the _RankQvn and
// _Qvnplus forms; the plain forms pick by edition).  Part of
// TdmVelmorDbClient, reached through its SavedOptions().
//
//     bool exists = false;
//     client.SavedOptions().LoadRankRepOptions(client.RunTimeOptions().CurrRankRepOptions(), exists);
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/vm_decl.h"

class OptionRowReader;
class QIODevice;
class TClientDataSet;
class TDataSet;
class TdmQvnp_FileServerMethods;
class TdmVelmorDbClient;

class VelmorDbSavedOptions
{
public:
    explicit VelmorDbSavedOptions(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbSavedOptions(const VelmorDbSavedOptions&) = delete;
    VelmorDbSavedOptions& operator=(const VelmorDbSavedOptions&) = delete;

    // The one-row datasets (dm_velmor_db_client_options.cpp): each create
    // gives its dataset the stored format's fields and one row of defaults.
    TClientDataSet* cdsRepControlOpts() const { return m_cdsRepControlOpts; }
    TClientDataSet* cdsRankRepOpts() const { return m_cdsRankRepOpts; }
    TClientDataSet* cdsSummRepOpts() const { return m_cdsSummRepOpts; }
    TClientDataSet* cdsErrorRepOpts() const { return m_cdsErrorRepOpts; }
    void CreateCdsRepControlOpts();
    void CreateCdsRankOpts();
    void CreateCdsSummOpts();
    void CreateCdsErrorRepOpts();

    // ---- saved report options (dm_velmor_db_client_saved_options.cpp)
    // A load sets Exists when a stored set was found and read; a failure is
    // shown in a message box.  A stored column that is missing or cannot be
    // read leaves its field at the default, and the user is told which.  A
    // local load reads the first of several rows of one description; a
    // local save writes the first and removes the others.
    void LoadRankRepOptions(TRankRepOpts& Options, bool& Exists);
    void SaveRankRepOptions(TRankRepOpts& Options);
    void LoadSummRepOptions(TSummRepOpts& Options, bool& Exists);
    void SaveSummRepOptions(TSummRepOpts& Options);
    void LoadErrorCheckOptions(TErrorCheckOpts& Options, bool& Exists);
    void SaveErrorCheckOptions(TErrorCheckOpts& Options);
    void LoadRankRepOptions_RankQvn(TRankRepOpts& Options, bool& Exists);
    void LoadRankRepOptions_Qvnplus(TRankRepOpts& Options, bool& Exists);
    void SaveRankRepOptions_RankQvn(TRankRepOpts& Options);
    void SaveRankRepOptions_Qvnplus(TRankRepOpts& Options);
    void LoadSummRepOptions_RankQvn(TSummRepOpts& Options, bool& Exists);
    void LoadSummRepOptions_Qvnplus(TSummRepOpts& Options, bool& Exists);
    void SaveSummRepOptions_RankQvn(TSummRepOpts& Options);
    void SaveSummRepOptions_Qvnplus(TSummRepOpts& Options);
    void LoadErrorCheckOptions_RankQvn(TErrorCheckOpts& Options, bool& Exists);
    void LoadErrorCheckOptions_Qvnplus(TErrorCheckOpts& Options, bool& Exists);
    void SaveErrorCheckOptions_RankQvn(TErrorCheckOpts& Options);
    void SaveErrorCheckOptions_Qvnplus(TErrorCheckOpts& Options);

    // ---- report control options (dm_velmor_db_client_control_options.cpp)
    // Fills cdsRepControlOpts from the stored row (or the defaults when there
    // is none) and copies it into the program's report control data.
    void LoadRepControlOpts();
    void LoadRepControlOpts_RankQvn();
    void LoadRepControlOpts_Qvnplus();
    // Stores cdsRepControlOpts; False (and the reason shown) when it failed.
    bool SaveRepControlOpts();
    bool SaveRepControlOpts_RankQvn();
    bool SaveRepControlOpts_Qvnplus();
    // Copies cdsRepControlOpts (or the defaults, when it holds no row) into
    // RepControlData.
    void SetReportControlData(TReportControlData& RepControlData);

private:
    friend class TdmVelmorDbClient; // creates the datasets in the module's order

    // Opens cdsGeneric on every column of the table's rows that `where`
    // selects (letting values of any type through) and reads the first with
    // `read`; the columns it could not read go to *unreadable.  False when
    // there is none; database errors raise.
    bool readLocalOptionRow(const QString& table, const QString& where,
                            const std::function<void(OptionRowReader&)>& read, QStringList* unreadable);
    // Writes the first of the table's rows that `where` selects, or a new
    // one with a new key, by `write`, and removes the other rows; all or
    // nothing.  Failures raise.
    void writeLocalOptionRow(const QString& table, const QString& keyColumn, const QString& where,
                             const std::function<void(TDataSet*)>& write);
    // Tells the user which stored values of a saved set were not read.
    void reportUnreadable(const QString& description, const QStringList& columns) const;
    // One saved set by its description, in the open file or with the
    // remote service; a failure shows readError or saveError.  The loads
    // answer whether a set was found and read.
    using OptionGet = TClientDataSet* (TdmQvnp_FileServerMethods::*)(const QString&, const QString&, const QString&,
                                                                     const QString&, const QString&);
    using OptionPut = QString (TdmQvnp_FileServerMethods::*)(const QString&, const QString&, const QString&,
                                                             const QString&, const QString&, QIODevice&);
    bool loadLocalOptionSet(const QString& table, const QString& description, const QString& readError,
                            const std::function<void(OptionRowReader&)>& read);
    void saveLocalOptionSet(const QString& table, const QString& keyColumn, const QString& description,
                            const QString& saveError, const std::function<void(TDataSet*)>& write);
    bool loadRemoteOptionSet(OptionGet get, const QString& description, const QString& readError,
                             const std::function<void(OptionRowReader&)>& read);
    // Writes the set into `row` (with a new key) and sends that row.
    void saveRemoteOptionSet(OptionPut put, const QString& description, const QString& saveError, TClientDataSet* row,
                             const char* keyColumn, const std::function<void(TDataSet*)>& write);

    TdmVelmorDbClient& m_client;
    TClientDataSet* m_cdsRepControlOpts = nullptr;
    TClientDataSet* m_cdsRankRepOpts = nullptr;
    TClientDataSet* m_cdsSummRepOpts = nullptr;
    TClientDataSet* m_cdsErrorRepOpts = nullptr;
};
