// The clients of a ranking database as the client review shows them: one
// row per loaded farm file (its FileInfo row), with the client's name,
// address, place, operator age, business type and analyst taken from the
// file's latest farm-year; deleting whole clients; and clearing every name
// and address before the database is shared.
//
//     QList<ClientListRow> clients = BuildClientList(connection);
//     clients[0].Selected = true;
//     ClearClientNames(connection);                                              // may raise
//
// Each client goes whole or not at all (the ranking client's DeleteTheFile);
// the name clearing is one transaction, so a failure leaves every name.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class TdmVelmorDbClient;
class TSqlConnection;

// The name clearing dialog's one action: clear every name.
constexpr int kClearNamesAction = 2;

struct ClientListRow
{
    // The FileInfo row.
    QString FileInfo_Guid;
    QString FileId;
    double FbmFarmId = 0;
    QString FileName;
    QString FileDateModified;
    QString CustomerID;
    QString FirstName;
    QString LastName;
    QString City;
    QString StateDesc;
    // Ticked in the list.
    bool Selected = false;
    // From the latest farm-year with whole-farm data; empty when the file
    // has none.
    std::optional<int> Year;
    QString FirstLastName;
    QString Address;
    int County = 0;
    int State = 0;
    int AgeOfOperator1 = 0;
    int TypeOfBusiness = 0;
    int EnterpriseAnalysis = 0;
    QString AnalystName;
};

// The client list: every FileInfo row in the database's order, each filled
// from its file's latest farm-year (later rows of the file fill it only
// while its analyst name stays empty).  Raises ESqlError when a read fails.
QList<ClientListRow> BuildClientList(TSqlConnection& connection);

// Empties the client names and addresses and the analyst and banker names
// of every farm-year, and the file name, first and last name, city and
// state of every FileInfo row, in one transaction; the old texts are
// overwritten in the file, not only unlinked.  Raises ESqlError on failure,
// with nothing changed.
void ClearClientNames(TSqlConnection& connection);

// How many of the rows are ticked.
int SelectedClientCount(const QList<ClientListRow>& rows);

class MessageSink;
class TVmLocalDatabaseFile;

// What the client review window does for its logic.
class ClientReviewView
{
public:
    virtual ~ClientReviewView() = default;
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The list was rebuilt or rows went; the grid reads it again.
    virtual void ListChanged() = 0;
    // The name clearing dialog; True when the clearing ran.
    virtual bool RunNameClearing() = 0;
    // The client list printing dialog over the rows.
    virtual void RunClientListPrint() = 0;
    // The scan of the farm data folders with its progress dialog.
    virtual void RunFarmFileScan() = 0;
};

// The rules of the client review window ("Review Clients in Database").
class ClientReviewLogic
{
public:
    ClientReviewLogic(ClientReviewView& view, MessageSink& messages, TVmLocalDatabaseFile& database, bool thisIsVelmor);

    // Reads the list from the database again.
    void BuildList();
    QList<ClientListRow>& Rows() { return FRows; }
    // Print and clear are offered in the benchmark edition only.
    bool OffersNameTools() const { return FVelmor; }

    void SelectAll(bool selected);
    // Asks first; deletes the selected clients.  An error ends the walk
    // and is raised after the controls are enabled again.
    void DeleteSelectedClicked();
    void ClearAllNamesClicked();
    void PrintListClicked();
    // The window closes: after deletions the run-time lists of the
    // database are rebuilt (they still name the deleted farms otherwise),
    // in the lender's edition after a scan of the farm files.
    void Closing();
    bool DeletedAFile() const { return bDeletedAFile; }

private:
    ClientReviewView& FView;
    MessageSink& FMessages;
    TVmLocalDatabaseFile& FVmDbConn;
    bool FVelmor;
    QList<ClientListRow> FRows;
    bool bDeletedAFile = false;
};

// Clears the names (ClearClientNames) and says so when it fails; True when
// the clearing ran.
bool RunClientNameClearing(TSqlConnection& connection, MessageSink& messages);
