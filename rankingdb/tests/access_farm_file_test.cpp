// Reading genuine Access databases made by other software (Jet 3, Jet 4 and
// ACE files of the shared test data): their tables and row counts, each kind
// of value as the farm tools receive it, statements run over them, the
// SQLite copy, and the files refused with their reason: no Access file, a
// database password, a damaged catalogue, no farm tables.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/system/database_provider.h"
#include "rankingdb/farmfiles/access_database_file.h"
#include "rankingdb/farmfiles/dm_farm_file_sql.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/farm_file_source.h"
#include "rankingdb/farmfiles/mdb_farm_file_source.h"
#include "rankingdb/tests/qt_test_printers.h"
#include "testing/test_files.h"

namespace {

QString accessFile(const char* name)
{
    return SharedTestDataFile(QStringLiteral("access/") + QLatin1String(name));
}

// A writable copy of a test file under a name of its own, changed by the
// function.  Empty, with a failure of the calling test, when the test file
// cannot be copied: a missing test file fails the tests that use it and no
// others.
QString changedCopy(const QTemporaryDir& dir, const char* name, const char* copyName,
                    const std::function<void(QFile&)>& change)
{
    const QString path = dir.filePath(QLatin1String(copyName));
    QFile::remove(path);
    QFile file(path);
    if (!QFile::copy(accessFile(name), path) ||
        !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !file.open(QIODevice::ReadWrite)) {
        ADD_FAILURE() << "the test file " << name << " cannot be copied to " << path.toStdString();
        return QString();
    }
    change(file);
    return path;
}

// The byte at the file's position, changed by the mask.
void flipByte(QFile& file, qint64 position, char mask)
{
    file.seek(position);
    char byte = 0;
    file.getChar(&byte);
    file.seek(position);
    file.putChar(char(byte ^ mask));
}

// The row of a table whose first column holds the key.
std::vector<QVariant> rowOf(AccessDatabaseFile& file, const QString& table, const QVariant& key)
{
    std::unique_ptr<AccessTableReader> rows = file.ReadTable(table);
    while (rows->Next()) {
        if (rows->Value(0) == key) {
            std::vector<QVariant> row;
            for (int i = 0; i < int(rows->Columns().size()); ++i)
                row.push_back(rows->Value(i));
            return row;
        }
    }
    ADD_FAILURE() << "no row " << key.toString().toStdString();
    return std::vector<QVariant>(rows->Columns().size());
}

int columnOf(AccessDatabaseFile& file, const QString& table, const QString& column)
{
    std::unique_ptr<AccessTableReader> rows = file.ReadTable(table);
    for (int i = 0; i < int(rows->Columns().size()); ++i) {
        if (rows->Columns()[size_t(i)].name == column)
            return i;
    }
    ADD_FAILURE() << "no column " << column.toStdString();
    return 0;
}

// What reading a whole file came to: the reason it was refused (empty when
// every row of every table was read) and the time it took.
struct WholeReading
{
    QString reason;
    qint64 milliseconds = 0;
};

WholeReading readWhole(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    WholeReading reading;
    AccessDatabaseFile file;
    if (!file.Open(path)) {
        reading.reason = file.OpenError();
    } else {
        try {
            for (const QString& table : file.TableNames()) {
                std::unique_ptr<AccessTableReader> rows = file.ReadTable(table);
                while (rows->Next()) { }
            }
        } catch (const Exception& e) {
            reading.reason = e.Message();
        }
    }
    reading.milliseconds = timer.elapsed();
    return reading;
}

// The pages holding table definitions (type 2), other than the catalogue's
// own on page 2.
QList<qint64> definitionPages(QFile& file, qint64 pageSize)
{
    QList<qint64> pages;
    for (qint64 page = 3; page * pageSize < file.size(); ++page) {
        file.seek(page * pageSize);
        char type = 0;
        if (file.getChar(&type) && type == 2)
            pages << page;
    }
    return pages;
}

void writeBytes(QFile& file, qint64 position, const QByteArray& bytes)
{
    file.seek(position);
    file.write(bytes);
}

} // namespace

TEST(AccessDatabaseFileTest, ListsTheTablesWithTheirRowCounts)
{
    // The counts as mdb-export of mdbtools counts the records.
    const struct
    {
        const char* file;
        const char* table;
        int rows;
    } cases[] = {
        {"nwind.mdb", "Order Details", 2155},
        {"nwind.mdb", "Orders", 830},
        {"nwind.mdb", "Products", 77},
        {"nwind.mdb", "Shippers", 3},
        {"nwind.mdb", "Categories", 8},
        {"nwind.mdb", "Customers", 91},
        {"nwind.mdb", "Employees", 9},
        {"nwind.mdb", "Suppliers", 29},
        {"nwind.mdb", "Umsätze", 830},
        {"DateTestDatabase.mdb", "DateTest", 6},
        {"ASampleDatabase.accdb", "Asset Items", 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.table);
        AccessDatabaseFile file;
        ASSERT_TRUE(file.Open(accessFile(c.file))) << file.OpenError().toStdString();
        EXPECT_TRUE(file.TableNames().contains(QString::fromUtf8(c.table)));
        // Table names are found in any letter case.
        EXPECT_EQ(file.TableName(QString::fromUtf8(c.table).toUpper()), QString::fromUtf8(c.table));
        std::unique_ptr<AccessTableReader> rows = file.ReadTable(QString::fromUtf8(c.table));
        int count = 0;
        while (rows->Next())
            ++count;
        EXPECT_EQ(count, c.rows);
    }
    AccessDatabaseFile nwind;
    ASSERT_TRUE(nwind.Open(accessFile("nwind.mdb")));
    EXPECT_EQ(nwind.TableNames().size(), 9);
    EXPECT_THROW(nwind.ReadTable(QStringLiteral("No Such Table")), Exception);
}

TEST(AccessDatabaseFileTest, ReadsEachKindOfValue)
{
    const struct
    {
        const char* name;
        const char* file;
        const char* table;
        QVariant key;
        const char* column;
        AccessColumnKind kind;
        QVariant value;
    } cases[] = {
        {"text", "nwind.mdb", "Products", qint64(1), "ProductName", AccessColumnKind::Text, QStringLiteral("Chai")},
        {"long integer", "nwind.mdb", "Orders", qint64(10330), "EmployeeID", AccessColumnKind::LongInteger, qint64(3)},
        {"integer", "nwind.mdb", "Products", qint64(2), "UnitsOnOrder", AccessColumnKind::Integer, qint64(40)},
        // Ten-thousandths, not rounded to cents.
        {"currency", "nwind.mdb", "Orders", qint64(10330), "Freight", AccessColumnKind::Currency, 12.75},
        {"currency, ACE", "ASampleDatabase.accdb", "Asset Items", QStringLiteral("30050"), "Cost",
         AccessColumnKind::Currency, 1995.5},
        {"Boolean false", "nwind.mdb", "Products", qint64(1), "Discontinued", AccessColumnKind::Boolean, qint64(0)},
        {"Boolean true", "nwind.mdb", "Products", qint64(5), "Discontinued", AccessColumnKind::Boolean, qint64(1)},
        {"date", "nwind.mdb", "Orders", qint64(10330), "OrderDate", AccessColumnKind::DateTime,
         QStringLiteral("1994-11-16 00:00:00.000")},
        {"date, ACE", "ASampleDatabase.accdb", "Asset Items", QStringLiteral("30050"), "Acquired",
         AccessColumnKind::DateTime, QStringLiteral("1997-09-02 00:00:00.000")},
        {"date in year 9999", "DateTestDatabase.mdb", "DateTest", qint64(2), "DateTimeCol", AccessColumnKind::DateTime,
         QStringLiteral("9999-01-01 00:00:00.000")},
        // Before 1899-12-30 the day count is negative and the fraction still
        // the time of day.
        {"date before 1900", "DateTestDatabase.mdb", "DateTest", qint64(3), "DateCol", AccessColumnKind::DateTime,
         QStringLiteral("1899-01-01 00:00:00.000")},
        {"memo with a line break", "DateTestDatabase.mdb", "DateTest", qint64(6), "LongTextCol", AccessColumnKind::Memo,
         QStringLiteral("New line\r\nin field")},
        {"memo", "nwind.mdb", "Categories", qint64(1), "Description", AccessColumnKind::Memo,
         QStringLiteral("Soft drinks, coffees, teas, beers, and ales")},
        {"missing memo", "ASampleDatabase.accdb", "Asset Items", QStringLiteral("30050"), "Comments",
         AccessColumnKind::Memo, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccessDatabaseFile file;
        ASSERT_TRUE(file.Open(accessFile(c.file)));
        const QString table = QString::fromUtf8(c.table);
        const int column = columnOf(file, table, QLatin1String(c.column));
        EXPECT_EQ(file.ReadTable(table)->Columns()[size_t(column)].kind, c.kind);
        const std::vector<QVariant> row = rowOf(file, table, c.key);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row[size_t(column)], c.value) << row[size_t(column)].toString().toStdString();
    }
}

TEST(AccessDatabaseFileTest, ReadsSinglesAsTypedAndLongValuesWhole)
{
    AccessDatabaseFile file;
    ASSERT_TRUE(file.Open(accessFile("nwind.mdb")));
    // Discount is a Single: 0.15 arrives as 0.15, not as the float's
    // 0.15000000596046448.
    const int discount = columnOf(file, QStringLiteral("Order Details"), QStringLiteral("Discount"));
    std::unique_ptr<AccessTableReader> details = file.ReadTable(QStringLiteral("Order Details"));
    EXPECT_EQ(details->Columns()[size_t(discount)].kind, AccessColumnKind::Single);
    int fifteen = 0;
    while (details->Next())
        fifteen += details->Value(discount) == QVariant(0.15) ? 1 : 0;
    EXPECT_EQ(fifteen, 157);

    // An OLE picture of 10,746 bytes, whole and unchanged at its start.
    const int picture = columnOf(file, QStringLiteral("Categories"), QStringLiteral("Picture"));
    const QByteArray bytes = rowOf(file, QStringLiteral("Categories"), qint64(1))[size_t(picture)].toByteArray();
    EXPECT_EQ(bytes.size(), 10746);
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("151c2f0002000000")));

    // A memo arrives whole, with its quotes.
    const int notes = columnOf(file, QStringLiteral("Employees"), QStringLiteral("Notes"));
    EXPECT_EQ(rowOf(file, QStringLiteral("Employees"), qint64(1))[size_t(notes)].toString(),
              QStringLiteral("Education includes a BA in psychology from Colorado State University in 1970.  She "
                             "also completed \"The Art of the Cold Call.\"  Nancy is a member of Toastmasters "
                             "International."));
}

TEST(AccessDatabaseFileTest, RefusesFilesItCannotReadWithTheReason)
{
    QTemporaryDir dir;
    const QString textFile = dir.filePath(QStringLiteral("Notes.LDX"));
    {
        QFile file(textFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    // The password lies masked in the header; any change there names one.
    const QString withPassword =
        changedCopy(dir, "DateTestDatabase.mdb", "Password4.mdb", [](QFile& file) { flipByte(file, 0x42, 0x61); });
    const QString jet3WithPassword =
        changedCopy(dir, "nwind.mdb", "Password3.mdb", [](QFile& file) { flipByte(file, 0x45, 0x21); });
    // Page 2 holds the definition of the catalogue table.
    const QString damaged = changedCopy(dir, "ASampleDatabase.accdb", "Damaged.accdb", [](QFile& file) {
        file.seek(2 * 4096);
        file.write(QByteArray(4096, '\0'));
    });
    const QString cut = changedCopy(dir, "DateTestDatabase.mdb", "Cut.mdb", [](QFile& file) { file.resize(8192); });
    for (const QString& path : {withPassword, jet3WithPassword, damaged, cut})
        ASSERT_FALSE(path.isEmpty());
    const struct
    {
        const char* name;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("Missing.LDX")), kAccessFileNotFoundText},
        {"no Access file", textFile, kNotAccessFileText},
        {"database password, Jet 4", withPassword, kAccessFilePasswordText},
        {"database password, Jet 3", jet3WithPassword, kAccessFilePasswordText},
        {"damaged catalogue", damaged, kAccessFileDamagedText},
        {"cut short", cut, kAccessFileCutText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccessDatabaseFile file;
        EXPECT_FALSE(file.Open(c.path));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.OpenError(), c.reason);
    }
    // The unchanged files have no password.
    for (const char* name : {"nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb"}) {
        QFile file(accessFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(AccessHeaderHasPassword(file.read(4096))) << name;
    }
}

TEST(AccessDatabaseFileTest, RefusesDamagedCopiesInTimeWithTheReason)
{
    QTemporaryDir dir;
    struct Damage
    {
        const char* name;
        std::function<void(QFile&, qint64)> change; // the file and its page size
    };
    const Damage damages[] = {
        // Cut inside a page: no Access file ends there.
        {"cut inside its first page", [](QFile& file, qint64) { file.resize(3000); }},
        {"cut inside a page near the middle",
         [](QFile& file, qint64 page) { file.resize(file.size() / page / 2 * page + 1234); }},
        {"one byte short", [](QFile& file, qint64) { file.resize(file.size() - 1); }},
        // Cut after a page: the tables lose pages their maps name.
        {"cut after the catalogue's definition", [](QFile& file, qint64 page) { file.resize(3 * page); }},
        {"cut to a quarter of its pages", [](QFile& file, qint64 page) { file.resize(file.size() / page / 4 * page); }},
        // The catalogue's definition on page 2.
        {"catalogue definition not of its type", [](QFile& file, qint64 page) { writeBytes(file, 2 * page, "\x07"); }},
        {"catalogue definition going on past the end",
         [](QFile& file, qint64 page) { writeBytes(file, 2 * page + 4, QByteArray("\xff\xff\xff\x00", 4)); }},
        {"catalogue definition zeroed",
         [](QFile& file, qint64 page) { writeBytes(file, 2 * page + 8, QByteArray(int(page) - 8, '\0')); }},
        {"catalogue definition filled with ones",
         [](QFile& file, qint64 page) { writeBytes(file, 2 * page + 8, QByteArray(int(page) - 8, '\xff')); }},
        // Every other table definition.
        {"table definitions not of their type",
         [](QFile& file, qint64 page) {
             for (const qint64 at : definitionPages(file, page))
                 writeBytes(file, at * page, "\x07");
         }},
        {"table definitions with their rest zeroed",
         [](QFile& file, qint64 page) {
             for (const qint64 at : definitionPages(file, page))
                 writeBytes(file, at * page + 8, QByteArray(int(page) - 8, '\0'));
         }},
        // More columns than the page holds, continued on a page the file
        // lacks: the library fails to read the columns.
        {"table definitions going on past the end with more columns",
         [](QFile& file, qint64 page) {
             const qint64 columnCount = page == 2048 ? 25 : 45; // Jet 3, Jet 4 and later
             for (const qint64 at : definitionPages(file, page)) {
                 writeBytes(file, at * page + 4, QByteArray("\xff\xff\xff\x00", 4));
                 writeBytes(file, at * page + columnCount, QByteArray("\xff\x00", 2));
             }
         }},
        {"table definitions filled with ones",
         [](QFile& file, qint64 page) {
             for (const qint64 at : definitionPages(file, page))
                 writeBytes(file, at * page + 8, QByteArray(int(page) - 8, '\xff'));
         }},
    };
    struct Original
    {
        const char* file;
        qint64 pageSize;
    };
    const Original originals[] = {{"nwind.mdb", 2048}, {"DateTestDatabase.mdb", 4096}, {"ASampleDatabase.accdb", 4096}};
    int copy = 0;
    for (const Original& original : originals) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(original.file) + ": " + damage.name);
            const QString name = QStringLiteral("Damaged%1.mdb").arg(++copy);
            const QString path = changedCopy(dir, original.file, name.toLatin1().constData(),
                                             [&](QFile& file) { damage.change(file, original.pageSize); });
            ASSERT_FALSE(path.isEmpty());
            const WholeReading reading = readWhole(path);
            EXPECT_TRUE(reading.reason.startsWith(QStringLiteral("The Access file is damaged: ")))
                << reading.reason.toStdString();
            EXPECT_LT(reading.milliseconds, 5000);
        }
    }
    // The length the catalogue's reading once looped on for ever.
    const QString cut =
        changedCopy(dir, "ASampleDatabase.accdb", "Cut438382.accdb", [](QFile& file) { file.resize(438382); });
    ASSERT_FALSE(cut.isEmpty());
    const WholeReading reading = readWhole(cut);
    EXPECT_EQ(reading.reason, kAccessFileCutText);
    EXPECT_LT(reading.milliseconds, 5000);
}

TEST(AccessDatabaseFileTest, BytesChangedAnywhereNeverHangTheReader)
{
    // A value changed inside a row cannot be told from a genuine one; what
    // counts is that every such file is read or refused, quickly.
    QTemporaryDir dir;
    int copy = 0;
    for (const char* original : {"nwind.mdb", "DateTestDatabase.mdb", "ASampleDatabase.accdb"}) {
        QFile source(accessFile(original));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << original;
        const qint64 size = source.size();
        for (int step = 1; step < 24; ++step) {
            const qint64 at = size * step / 24 + step * 37;
            SCOPED_TRACE(std::string(original) + " at " + std::to_string(at));
            const QString name = QStringLiteral("Changed%1.mdb").arg(++copy);
            const QString path = changedCopy(dir, original, name.toLatin1().constData(), [&](QFile& file) {
                writeBytes(file, at, QByteArray(64, char(0xA5 ^ step)));
            });
            ASSERT_FALSE(path.isEmpty());
            EXPECT_LT(readWhole(path).milliseconds, 5000);
        }
    }
}

TEST(AccessDatabaseFileTest, KeepsTheLibrarysMessagesOffStandardError)
{
    QTemporaryDir dir;
    // An unknown format version and a file cut short: the library writes
    // its warnings about both (millions of lines for some files).
    const QString unknownVersion =
        changedCopy(dir, "DateTestDatabase.mdb", "Version.mdb", [](QFile& file) { writeBytes(file, 0x14, "\x7f"); });
    const QString cut =
        changedCopy(dir, "ASampleDatabase.accdb", "Cut.accdb", [](QFile& file) { file.resize(3 * 4096); });
    ASSERT_FALSE(unknownVersion.isEmpty());
    ASSERT_FALSE(cut.isEmpty());
    const QString captured = dir.filePath(QStringLiteral("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int capture = ::open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    ::dup2(capture, 2);
    ::close(capture);
    const QString unknownVersionReason = readWhole(unknownVersion).reason;
    const QString cutReason = readWhole(cut).reason;
    // The program's own messages still come through.
    std::fprintf(stderr, "the program's own line\n");
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(unknownVersionReason, kAccessFileDamagedText);
    EXPECT_EQ(cutReason, kAccessFileCutText);
    EXPECT_EQ(ReadTestFile(captured), QByteArray("the program's own line\n"));
}

TEST(AccessDatabaseFileTest, AMissingTestFileFailsOnlyTheTestThatUsesIt)
{
    static QTemporaryDir dir;
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(changedCopy(dir, "NoSuchFile.mdb", "Copy.mdb", [](QFile& file) { file.peek(1).at(0); }).isEmpty()),
        "the test file NoSuchFile.mdb cannot be copied");
}

TEST(AccessFarmFileSourceTest, RunsStatementsOverTheFilesTables)
{
    MdbFarmFileSource source(QStringList{});
    ASSERT_TRUE(source.OpenDataFile(accessFile("nwind.mdb"), QStringLiteral("nwind"), JetOleDbProvider, true, true,
                                    false, true, false));
    EXPECT_TRUE(source.ReadOnly());
    const struct
    {
        const char* name;
        const char* sql;
        qint64 count;
    } cases[] = {
        {"a join of two tables", "select count(*) from Products p join Categories c on p.CategoryID = c.CategoryID",
         77},
        // Texts compare as in Access, without regard to letter case.
        {"a text in another case",
         "select count(*) from Products p join Categories c on p.CategoryID = c.CategoryID "
         "where c.CategoryName = 'BEVERAGES'",
         12},
        {"a name with a blank", "select count(*) from [Order Details] where Discount = 0.15", 157},
        {"a Boolean tested as the tools test it", "select count(*) from Products where Discontinued <> 0", 8},
        {"a name outside ASCII", "select count(*) from \"Umsätze\"", 830},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<FarmFileRows> rows = source.OpenQuery(QString::fromUtf8(c.sql));
        ASSERT_TRUE(rows->Next());
        EXPECT_EQ(rows->Value(0).toLongLong(), c.count);
    }
    // A table the file lacks fails with the engine's words.
    try {
        source.OpenQuery(QStringLiteral("select * from CustomerInfo"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CustomerInfo"))) << e.Message().toStdString();
    }
}

TEST(AccessFarmFileSourceTest, ExportsEveryTableIntoTheSqliteForm)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("nwind.DBC"));
    MdbFarmFileSource source(QStringList{});
    ASSERT_TRUE(source.OpenDataFile(accessFile("nwind.mdb"), QStringLiteral("nwind"), JetOleDbProvider, true, true,
                                    false, true, false));
    source.ExportCopy(target);
    EXPECT_EQ(FarmFileFormOf(target), FarmFileForm::Sqlite);
    TSqlConnection copy;
    copy.Open(target, TSqlConnection::omReadOnly);
    SqlStatement count(copy,
                       QStringLiteral("select (select count(*) from [Order Details]), "
                                      "(select count(*) from Employees), "
                                      "(select sum(length(Picture)) from Categories)"));
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 2155);
    EXPECT_EQ(count.columnInt64(1), 9);
    EXPECT_EQ(count.columnInt64(2), 8 * 10746);
    // An existing file is never overwritten.
    EXPECT_THROW(source.ExportCopy(target), Exception);
}

TEST(AccessFarmFileSourceTest, TheFormIsChosenByTheHeaderNotTheExtension)
{
    QTemporaryDir dir;
    // An Access file named like a farm file, and one of the SQLite form
    // named like an Access file: each is read by its own reader.
    const QString accessAsFarmFile = dir.filePath(QStringLiteral("Farm.LDX"));
    ASSERT_TRUE(QFile::copy(accessFile("nwind.mdb"), accessAsFarmFile));
    const QString sqliteAsAccess = dir.filePath(QStringLiteral("Farm.mdb"));
    {
        TSqlConnection db;
        db.Open(sqliteAsAccess, TSqlConnection::omCreate);
        db.ExecSQL(QStringLiteral("create table CustomerInfo (Customer_Guid GUID, FirstName VARCHAR(20))"));
        db.ExecSQL(QStringLiteral("create table HdbMainData (HdbMainDataId GUID, Year INTEGER)"));
        db.ExecSQL(QStringLiteral("insert into CustomerInfo values ('{0}', 'Ann')"));
    }
    EXPECT_EQ(FarmFileFormOf(accessAsFarmFile), FarmFileForm::Access);
    EXPECT_EQ(FarmFileFormOf(sqliteAsAccess), FarmFileForm::Sqlite);
    EXPECT_EQ(FarmFileFormOf(dir.filePath(QStringLiteral("None.LDX"))), FarmFileForm::Missing);

    std::unique_ptr<FarmFileSource> source = CreateFarmFileSource(JetOleDbProvider);
    // A genuine Access file without farm tables is refused and says so.
    EXPECT_FALSE(source->OpenDataFile(accessAsFarmFile, QStringLiteral("Farm"), JetOleDbProvider, true, true, false,
                                      true, false));
    EXPECT_EQ(source->LastOpenError(), kNoFarmTablesText + QStringLiteral("CustomerInfo."));
    ASSERT_TRUE(
        source->OpenDataFile(sqliteAsAccess, QStringLiteral("Farm"), JetOleDbProvider, true, true, false, true, false));
    EXPECT_TRUE(source->LastOpenError().isEmpty());
    std::unique_ptr<FarmFileRows> rows = source->OpenQuery(QStringLiteral("select FirstName from CustomerInfo"));
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->Value(0).toString(), QStringLiteral("Ann"));
    rows.reset();
    source->CloseDataFile();
    EXPECT_FALSE(source->IsFileOpen());
}
