// Clients written into a ranking database for the client tools' tests: a
// loaded file (its FileInfo row) and farm-years of it, each with a
// whole-farm row, a crop with an expense and a market channel with an
// expense.  Keys are made from the client's number and the year, so two
// databases written with different numbers never share a key, and the same
// number gives the same keys in both.
#pragma once

#include <QString>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"

// Inserts clients with plain SQL, taking the values from two specs whose defaults form a complete
// client, so a test names just the fields it cares about. addClientFile() writes the FileInfo row,
// and addClientYear() hangs a farm-year on it through the file id computed from n. Use the same
// file spec for both calls, or the year points to another file.
struct ClientFileSpec
{
    // Feeds the keys, so two files in one database need different numbers.
    int n = 1;
    double farmId = 101;
    QString fileName = QStringLiteral("Farm1.LDX");
    QString firstName = QStringLiteral("Ann");
    QString lastName = QStringLiteral("Field");
    QString city = QStringLiteral("Ames");
    QString stateDesc = QStringLiteral("IA");
    QString customerId = QStringLiteral("C-1");
};

struct ClientYearSpec
{
    // Takes the last four digits of the key number, so it must stay below 10000. Writing the same
    // year twice for one client repeats its keys.
    int year = 2011;
    QString name = QStringLiteral("Ann Field");
    QString address = QStringLiteral("1 Main St, Ames IA");
    QString analyst = QStringLiteral("Rita Analyst");
    QString banker = QStringLiteral("Bob Banker");
    int age = 45;
    int business = 1;
    int enterpriseAnalysis = 1;
    int state = 19;
    int county = 85;
    // When false, just the FM_GENIN row is left out; the farm-year, crop and market channel are
    // still written.
    bool wholeFarmRow = true;
    // Written into another client's file (0: the client's own).
    int keyNumber = 0;
};

// The kind becomes eight hex digits and the number twelve decimal digits. For example, kind 0xA1
// with 12011 gives {000000a1-0000-4000-8000-000000012011}. A different kind for each key column
// keeps keys of different tables apart even when they share a number.
inline QString clientKey(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

inline QString clientFileId(int n)
{
    return clientKey(0xF2, n);
}

// Gives the key addClientYear() uses when keyNumber is 0: client 1 in 2011 has the number 12011.
// With a keyNumber set, use the key which that function returns.
inline QString clientFarmYearId(int n, int year)
{
    return clientKey(0xA1, n * 10000 + year);
}

inline void addClientFile(TSqlConnection& db, const ClientFileSpec& file)
{
    db.ExecSQL(QStringLiteral("insert into FileInfo (FileInfo_Guid, FileId, FbmFarmId, FileName, FileDateModified, "
                              "CustomerID, FirstName, LastName, City, StateDesc) "
                              "values (?, ?, ?, ?, '2012-01-05 10:00:00.000', ?, ?, ?, ?, ?)"),
               QVariantList{clientKey(0xF1, file.n), clientFileId(file.n), file.farmId, file.fileName, file.customerId,
                            file.firstName, file.lastName, file.city, file.stateDesc});
}

// Answers the farm-year's key.
inline QString addClientYear(TSqlConnection& db, const ClientFileSpec& file, const ClientYearSpec& y)
{
    // keyNumber replaces the client's number in the keys of the year and its details, but not in
    // the file id. With keyNumber 7, file 2 and year 2011 the number is 72011, while the row still
    // belongs to file 2.
    const int n = (y.keyNumber ? y.keyNumber : file.n) * 10000 + y.year;
    const QString id = clientKey(0xA1, n);
    db.ExecSQL(
        QStringLiteral("insert into HdbMainData (HdbMainDataId, FileId, OrganizationId, FbmFarmId, AnalysisType, "
                       "Year, State, County, ClientFirstLastName, ClientAddrCityState, AnalystName, "
                       "PrimaryBankerName, MarbelId) values (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 'M-1')"),
        QVariantList{id, clientFileId(file.n), QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"), file.farmId,
                     y.year, y.state, y.county, y.name, y.address, y.analyst, y.banker});
    if (y.wholeFarmRow)
        db.ExecSQL(QStringLiteral("insert into FM_GENIN (FM_GENIN_Guid, HdbMainDataId, AgeOfOperator1, TypeOfBusiness, "
                                  "EnterpriseAnalysis) values (?, ?, ?, ?, ?)"),
                   QVariantList{clientKey(0xA2, n), id, y.age, y.business, y.enterpriseAnalysis});
    // Parents go in before their details: the crop's key, made from kind 0xA3, is repeated in the
    // expense row that follows. The market channel and its expense are linked in the same way.
    db.ExecSQL(
        QStringLiteral("insert into CP_GENIN (CP_GENIN_Guid, HdbMainDataId, CropHistoricCode) values (?, ?, 125)"),
        QVariantList{clientKey(0xA3, n), id});
    db.ExecSQL(QStringLiteral("insert into CP_DIREX (CP_DIREX_Guid, CP_GENIN_Guid, ExpenseHistoricCode, ExpenseValue) "
                              "values (?, ?, 5030, 25)"),
               QVariantList{clientKey(0xA4, n), clientKey(0xA3, n)});
    db.ExecSQL(
        QStringLiteral("insert into MC_GENIN (MC_GENIN_Guid, HdbMainDataId, MktChHistoricCode) values (?, ?, 9010)"),
        QVariantList{clientKey(0xA5, n), id});
    db.ExecSQL(QStringLiteral("insert into MC_DIREX (MC_DIREX_Guid, MC_GENIN_Guid, ExpenseHistoricCode, ExpenseValue) "
                              "values (?, ?, 5030, 25)"),
               QVariantList{clientKey(0xA6, n), clientKey(0xA5, n)});
    return id;
}

// Table and condition are pasted into the SQL as they stand, so a condition must bring its own
// quotes. An empty condition counts the whole table.
inline int rowCount(TSqlConnection& db, const QString& table, const QString& where = QString())
{
    SqlStatement count(db,
                       QStringLiteral("select count(*) from ") + table +
                           (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
    // The result of the step needs no check, because count(*) gives one row even for an empty
    // table.
    count.step();
    return int(count.columnInt64(0));
}

// Reads the first column of the first row. Without a row the answer is a null string, which
// compares equal to an empty text, so a caller cannot tell the two apart.
inline QString textValue(TSqlConnection& db, const QString& sql)
{
    SqlStatement row(db, sql);
    return row.step() ? row.columnText(0) : QString();
}
