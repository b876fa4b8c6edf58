// The client dataset: in-memory rows that come from a provider, from field
// definitions, from a data packet or from a master row, with a change log
// that goes back to the provider.
//
// Fed by a provider (the provider name matches without regard to case):
//     cds.SetRemoteServer(&server->localConnection);
//     cds.SetProviderName("dspCrop");
//     cds.Params().ParamByName("FileType")->SetAsInteger(1);   // after FetchParams or CreateParam
//     cds.Open();                 // EDatabaseError with the database's message on failure
//     ... Edit / Append / Delete / Post ...
//     int errors = cds.ApplyUpdates(0);
// Built at run time:
//     cds.FieldDefs().Add("Code", ftInteger);  cds.CreateDataSet();  cds.SetLogChanges(false);
// A second cursor on the same rows, with its own position, filter and index:
//     clone.CloneCursor(&cds, /*Reset*/ true);
// Nested details follow the master's current row:
//     details.SetDataSetField(master.FieldByName("sdsLvstProd"));
//
// Change log: while LogChanges is True (the default) every post and delete
// is remembered with the values as read; Delta() lists the changes,
// MergeChangeLog() accepts them, CancelUpdates() undoes them.  With
// LogChanges False changes are accepted at once and nothing is applied.
//
// ApplyUpdates(MaxErrors) sends the log to the provider, which writes it in
// one transaction.  Each row the database refuses (an error, or no row found
// by the provider's update mode) counts as an error and goes to
// OnReconcileError at once, while the transaction is still open; the
// handler's action decides what becomes of the row:
//   raSkip    the row stays in the change log as it is (tried again next time)
//   raAbort   the whole apply is rolled back; every change stays in the log
//   raCancel  the row's change is undone here (modified: old values back;
//             inserted: row removed; deleted: row back)
//   raRefresh the row takes the database's current values and leaves the log
//             (removed here when the database no longer has it)
//   raMerge   the row stays changed; its old values become the database's
//             current ones and the fields it did not change take the current
//             values, so the next apply writes the change over the current
//             row (like raSkip when the database no longer has the row)
//   raCorrect the row stays in the log with the new values the handler set
//             on the TReconcileRecord; the next ApplyUpdates writes them
// Without a handler the action is raSkip.  When the errors exceed MaxErrors
// (-1: no limit) everything is rolled back and every change stays in the
// log (the actions above still take effect here); otherwise the
// transaction commits and the rows written leave the log.  The result is
// the number of errors.
#pragma once

#include <QIODevice>
#include <QJsonObject>

#include "platform/dataset/data_set.h"
#include "platform/dataset/delta.h"
#include "platform/dataset/param.h"

class TDataSetProvider;
class TLocalConnection;
struct TApplyResult;

class TClientDataSet : public TDataSet
{
public:
    using TReconcileErrorEvent =
        std::function<void(TClientDataSet* DataSet, const EReconcileError& E, TUpdateKind UpdateKind,
                           TReconcileRecord& Record, TReconcileAction& Action)>;

    explicit TClientDataSet(const QString& name = QString());
    ~TClientDataSet() override;

    // ---- provider
    TLocalConnection* RemoteServer() const { return m_remoteServer; }
    void SetRemoteServer(TLocalConnection* server) { m_remoteServer = server; }
    const QString& ProviderName() const { return m_providerName; }
    void SetProviderName(const QString& name) { m_providerName = name; }
    // SQL text sent to the provider in place of its own (refused unless the
    // provider allows client command text).
    const QString& CommandText() const { return m_commandText; }
    void SetCommandText(const QString& text) { m_commandText = text; }
    TParams& Params() { return m_params; }
    // Fills Params with the provider's parameters (values kept by name).
    void FetchParams();
    // Runs CommandText (or the provider's own statement) on the provider;
    // answers the number of rows changed.
    int Execute();
    int ApplyUpdates(int MaxErrors);
    TReconcileErrorEvent OnReconcileError;

    // ---- creating and copying data
    void CreateDataSet();
    // Deletes every row and forgets the change log.
    void EmptyDataSet();
    void CloneCursor(TClientDataSet* Source, bool Reset, bool KeepSettings = false);
    // The whole data as a packet (data_packet.h), change log included;
    // setting it replaces the data and opens the dataset.  An empty packet
    // closes it.
    QByteArray Data() const;
    void SetData(const QByteArray& packet);
    // The shape and current rows in the JSON form of data packets (no
    // change log); setting it replaces the data and opens the dataset.
    QJsonObject JsonData() const;
    void SetJsonData(const QJsonObject& packet);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);
    void SaveToStream(QIODevice& stream) const;
    void LoadFromStream(QIODevice& stream);

    // ---- change log
    bool LogChanges() const;
    void SetLogChanges(bool value);
    int ChangeCount() const;
    TDelta Delta() const;
    void MergeChangeLog();
    void CancelUpdates();

    // ---- nested details
    // Makes this dataset show the detail rows of `field` (an ftDataSet field
    // of an open client dataset) for its dataset's current row.  The link is
    // by dataset and field name, so it survives the master's reopening.
    void SetDataSetField(TField* field);
    // The same link declared by name, also while the master is closed: the
    // nested dataset opens whenever its master does.
    void SetDataSetField(TClientDataSet* master, const QString& fieldName);
    TField* DataSetField() const;
    TClientDataSet* MasterDataSet() const { return m_master; }
    // The first dataset attached to the nested field of that name.
    TClientDataSet* nestedDataSetOf(const QString& fieldName) const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void CurrentRowChanged() override;
    void InitRecord(RowValues& values) override;
    void CheckCanModify() override;

private:
    void attachToMaster();
    void detachFromMaster();
    void syncDetails();
    std::shared_ptr<DataStore> detailStoreFor(TClientDataSet* detail);
    void processApplyOutcome(const TApplyResult& result);
    TDataSetProvider* provider() const;

    TLocalConnection* m_remoteServer = nullptr;
    QString m_providerName;
    QString m_commandText;
    TParams m_params;

    std::shared_ptr<DataStore> m_pendingStore; // the rows InternalOpen attaches
    TClientDataSet* m_master = nullptr;
    QString m_masterFieldName;
    std::vector<TClientDataSet*> m_details;
    std::shared_ptr<DataStore> m_placeholder; // detail rows of no master row
};
