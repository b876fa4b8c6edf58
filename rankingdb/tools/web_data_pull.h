// A local ranking database made from the web edition's data: the clients
// (farm-years of analysis type 0) of one year are listed from the web
// edition's database, and the chosen ones are copied with all their tables
// into a new local file "<year>_Data.MDB" made from the template.
//
//     WebDataPull pull(fill, messages, setupClient, thisIsVelmor);
//     QList<PullClientRow> clients = pull.BuildClientList("2011", tenantClause);
//     pull.CreateDatabase(targetPath, templatePath, clients);
//
// Reading goes through the fill routine (the remote file service in the
// program); writing goes to the new file, opened as the program opens any
// ranking database (its version check and update included).  Each client is copied in one
// transaction: a client that cannot be copied leaves nothing of itself,
// stops the run, and the clients before it stay.  A read that fails stops
// the run with a message rather than leaving a table empty.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class MessageSink;
class TdmLdSetFileClient;
class TSqlConnection;
struct RankingFileContext;

// The rows a query answered.  A query that found nothing may come back
// without columns.
struct PulledRows
{
    QStringList columns;
    QList<QVariantList> rows;

    int ColumnOf(const QString& name) const;
    QVariant Value(int row, const QString& column) const;
};

// Runs a query on the web edition's data; False (with the reason) when it
// failed.
using PullFill = std::function<bool(const QString& sql, PulledRows& rows, QString* error)>;

struct PullClientRow
{
    bool Selected = true;
    QString HdbMainDataID;
    QString FileId;
    QString FbmFarmId;
    int AnalysisType = 0;
    int Year = 0;
    int State = 0;
    int County = 0;
    QString ClientFirstLastName;
    QString ClientAddrCityState;
    QString PrimaryBankerName;
    QString AnalystName;
    QString StateAbbr;
    QString CountyName;
};

// A table the pull copies: its name, its key column and its query (the %s
// stands for the client's quoted HdbMainDataId).
struct PullTable
{
    QString table;
    QString keyColumn;
    QString sql;
};
// In the order they are copied.
const QList<PullTable>& PullTables();

// The client list query of a year (a whole number), with the tenant
// condition (with its leading blank) when there is one.
QString PullClientListSql(int year, const QString& tenantClause);
// The query of one table for one client.
QString PullTableSql(const PullTable& table, const QString& hdbMainDataId);
// The new file's name: the database folder, the year's text and "_Data.MDB".
QString PullTargetFile(const QString& databaseDir, const QString& yearText);

class WebDataPull
{
public:
    WebDataPull(PullFill fill, MessageSink& messages, TdmLdSetFileClient* setup, bool thisIsVelmor);

    // The clients of that year; empty when there are none or the read
    // failed (said in a message).
    QList<PullClientRow> BuildClientList(const QString& yearText, const QString& tenantClause);

    // Makes targetFile from the template (replacing a file of that name),
    // opens it through a database file object of the context (a local file
    // even in the web edition) and copies the selected clients.  False when
    // nothing was selected, the template could not be copied, the new file
    // does not open (its version check refusing it), or a client could not
    // be copied (the clients copied before it stay).
    bool CreateDatabase(const QString& targetFile, const QString& templateFile, const QList<PullClientRow>& clients,
                        const RankingFileContext& context, const std::function<void()>& stepProgress = {});

private:
    // One client in one transaction of the target; False stops the run.
    bool copyClient(TSqlConnection& target, const PullClientRow& client);
    bool copyMainRow(TSqlConnection& target, const PullClientRow& client);
    bool copyTable(TSqlConnection& target, const PullTable& table, const QString& id);
    bool read(const QString& sql, const QString& table, PulledRows& rows);

    PullFill m_fill;
    MessageSink& m_messages;
    TdmLdSetFileClient* m_setup;
    bool m_velmor;
};
