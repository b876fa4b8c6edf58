// The error-check report's work apart from its printing: for one year of the
// open ranking database (one of its tenants in the web edition) it runs the
// chosen farm, crop and livestock checks in their order and hands each
// check's outcome to a writer as soon as it is known, so that what was
// written stays when a later check fails.
//
//     TErrorCheckRunner runner(client, SqlDialect::ForProgram(client.ProgramState()), setup, writer);
//     runner.Run(options);     // errors other than a refused query raise
//
// A query the database refuses is not read as "nothing found": the check's
// outcome says so (failed, with the database's message).  Farm-years marked
// deleted take part in no check, enterprises marked deleted or left out of
// the enterprise analysis neither.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/vm_decl.h"
#include "rankingdb/database/sql_dialect.h"

class TClientDataSet;
class TDataSet;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
struct CropCheckRow;

enum TErrorCheckSection : int { ecsFarm = 1, ecsCrop = 2, ecsLivestock = 3 };

// One listed row: the cells the section's layout prints.
struct TErrorCheckCells
{
    QString id, analyst, value, farmName;
    QString entName, entDesc, tenure, type, acres, item;
};

struct TErrorCheckOutcome
{
    TErrorCheckSection section = ecsFarm;
    QString title;
    // Farm checks: the layout has a Value column.
    bool showValue = false;
    // Whether the check first makes sure four lines fit on the page.
    bool pageTest = true;
    // Whether the check ends with a closing line after its rows.
    bool trailingClose = true;
    bool failed = false;
    QString error;
    std::vector<TErrorCheckCells> rows;
};

// What the runner's outcomes are written to.
class IErrorCheckWriter
{
public:
    virtual ~IErrorCheckWriter() = default;
    // A crop or livestock section starts; newPage when an earlier section
    // had checks turned on.
    virtual void BeginSection(TErrorCheckSection section, bool newPage) = 0;
    virtual void EndSection(TErrorCheckSection section) = 0;
    virtual void WriteCheck(const TErrorCheckOutcome& outcome) = 0;
};

struct TErrorCheckRunOptions
{
    TErrorCheckOpts checks{QString()};
    int year = 0;
    int minId = 0;
    int maxId = 0;
    bool showNames = false;
};

class TErrorCheckRunner
{
public:
    // setup may be nullptr: names then read as their codes.
    TErrorCheckRunner(TdmVelmorDbClient& client, SqlDialect dialect, TdmLdSetFileClient* setup,
                      IErrorCheckWriter& writer);
    ~TErrorCheckRunner();

    void Run(const TErrorCheckRunOptions& options);

    static bool AnyFarmCheck(const TErrorCheckOpts& o) { return o.FarmGeneral || o.FarmDeferredLiab; }
    static bool AnyCropCheck(const TErrorCheckOpts& o);
    static bool AnyLivestockCheck(const TErrorCheckOpts& o);

private:
    struct FarmName
    {
        QString name;
        QString analyst;
    };
    // The items a livestock query's current row is listed with (none: not listed).
    using RowItems = std::function<QStringList()>;

    // Opens the runner's dataset on sql; False with the message in *error.
    bool open(const QString& sql, QString* error);
    // Opens sql for a check: True when there are rows to visit; a refused
    // query marks the outcome failed.
    bool query(const QString& sql, TErrorCheckOutcome& outcome);
    QString farmYearConditions() const;
    QString cropConditions() const;
    QString livestockConditions() const;
    void readFarmNames();
    void describeFarm(TErrorCheckCells& cells, qint64 farmId) const;
    QString cropName(int code, bool organic, int maxLength) const;
    QString livestockName(int code) const;
    QString expenseName(int code) const;

    void runFarmSection();
    void runOrganicCheck(const TErrorCheckOutcome& farmQuery);
    void runPropertyInsuranceCheck();
    void runCropSection();
    void runCropChecks(bool overhead);
    CropCheckRow readCropRow(bool overhead, int scanFrom, int scanTo) const;
    TErrorCheckCells cropCells(const CropCheckRow& row, qint64 farmId) const;
    void runLivestockSection();
    QString livestockQuery(const QString& columns, const QString& tables, const QString& condition) const;
    void runLivestockEnterpriseChecks();
    void runDairyChecks();
    void runLivestockItemChecks();
    void runDairyComponentChecks();
    QString expenseJoin(const QString& condition, int expenseCode) const;
    void runLivestockCheck(const QString& title, const QString& sql, const RowItems& items, bool pageTest = true,
                           bool trailingClose = true, const QString& entName = QString());
    TErrorCheckCells livestockCells(const QString& item) const;

    TdmVelmorDbClient& m_client;
    SqlDialect m_dialect;
    TdmLdSetFileClient* m_setup;
    IErrorCheckWriter& m_writer;
    // The ranking client's scratch dataset; each query replaces its rows.
    TClientDataSet* m_rows;
    TErrorCheckRunOptions m_options;
    QHash<qint64, FarmName> m_names;
};
