// A genuine Access database (Jet 3 and Jet 4 ".mdb", ACE ".accdb") read
// whole, table by table, through mdbtools' libmdb.  Farm data files made by
// other software come in this form; the system never writes one.
//
//     AccessDatabaseFile file;
//     if (!file.Open(path))
//         ... file.OpenError() says why ...
//     std::unique_ptr<AccessTableReader> rows = file.ReadTable("Orders");
//     while (rows->Next())
//         ... rows->Value(column) ...
//
// Values come as the other farm-file forms give them: null as an invalid
// QVariant; whole numbers and Booleans (0/1) as qint64; Single, Double,
// Currency and Decimal values as double; texts, memos and replication IDs
// (braced upper-case GUID text) as QString; date-times as their storage text
// "YYYY-MM-DD HH:MM:SS.zzz"; binary and OLE values as QByteArray.  A text or
// memo of no characters reads as null, since the file does not tell it
// apart from a missing one.
//
// A file with a database password is refused, as the database engine would
// refuse it without the password; so is a damaged one: cut short, with a
// header or catalogue that cannot be read, or naming pages it does not
// hold.  A damaged table raises Exception when it is read.  No file can hang
// or crash the reader: the library reads through a stream that knows the
// file's end and bounds the pages read, and what the library writes to
// standard error is kept off it.  A handle belongs to one thread.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct AccessDatabaseHandle;

// The kinds of columns an Access table has, as the file stores them.
enum class AccessColumnKind {
    Boolean,
    Byte,
    Integer,
    LongInteger,
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    Ole,
    Memo,
    ReplicationId,
    Decimal,
    Complex,
    Other,
};

struct AccessColumn
{
    QString name;
    AccessColumnKind kind;
};

// The rows of one table, forward only.  Memos are read whole, however long.
class AccessTableReader
{
public:
    virtual ~AccessTableReader() = default;
    virtual const std::vector<AccessColumn>& Columns() const = 0;
    // Moves to the next row (the first on the first call); False at the end.
    virtual bool Next() = 0;
    virtual QVariant Value(int column) const = 0;
};

class AccessDatabaseFile
{
public:
    AccessDatabaseFile();
    ~AccessDatabaseFile();
    AccessDatabaseFile(const AccessDatabaseFile&) = delete;
    AccessDatabaseFile& operator=(const AccessDatabaseFile&) = delete;

    // Opens the file read-only (closing the one open before).  False, with
    // the reason in OpenError, for a missing file, one that is no Access
    // database, one with a database password, or a damaged one.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    const QString& OpenError() const { return m_openError; }

    // The user tables, in catalogue order.
    const QStringList& TableNames() const { return m_tables; }
    // The table's name as the file spells it (any letter case matches);
    // empty when the file has no such table.
    QString TableName(const QString& name) const;
    // Raises Exception for a table the file does not have or cannot give
    // whole; the reader's Next raises it for rows that cannot be read.  The
    // file must stay open while the reader is used, and one reader at a
    // time.
    std::unique_ptr<AccessTableReader> ReadTable(const QString& name);

private:
    AccessDatabaseHandle* m_handle = nullptr;
    QString m_openError;
    QStringList m_tables;
};

// Whether the header of an Access file names a database password.  The
// header is the file's first page (at least 128 bytes).
bool AccessHeaderHasPassword(const QByteArray& header);
