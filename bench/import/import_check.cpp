// import_check: imports a generated set of farm data files into a new
// ranking database and prints what became of it: the load result of every
// file and a content hash of every table (FileInfo's own key left out, as
// each load makes a new one, and the template's build time).  Two builds that import the same set alike
// print the same lines, which is how a change to the import is checked
// against the code before it.
//
//     build/bench/import_check --files 500 --years 10 --velmor
//     build/bench/import_check --files 500 --years 10 --run 50   (as one run, 50 files a commit)
//
// The set comes from the generator's seed; every file gets the same fixed
// modification time, so the output depends on nothing but the code.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "core/dm_ld_mst_file_server.h"
#include "core/dm_vm_mst_file_client.h"
#include "core/server_module_registry.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/system/database_provider.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/dm_velmor_db_server.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_import_run.h"
#include "rankingdb/farmfiles/load_result_code.h"
#include "testing/farm_data_generator.h"
#include "testing/recording_message_sink.h"

namespace {

// Columns whose values say when, not what: FileInfo's own key, which each
// load makes anew, and the time the template was built, which differs
// between two builds of the same code.
bool leftOut(const QString& table, const QString& column)
{
    const auto is = [](const QString& name, const char* what) {
        return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
    };
    return (is(table, "FileInfo") && is(column, "FileInfo_Guid")) ||
        (is(table, "Version") && is(column, "DateCreated"));
}

// Every table's rows in a fixed order, with the type of each value.
QByteArray contentHash(const QString& path)
{
    TSqlConnection db;
    db.Open(path, TSqlConnection::omReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    {
        SqlStatement names(db, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        while (names.step())
            tables << names.columnText(0);
    }
    for (const QString& table : tables) {
        QStringList columns;
        {
            SqlStatement info(db, QStringLiteral("select name from pragma_table_info(?) order by cid"));
            info.bind(0, table);
            while (info.step()) {
                const QString column = info.columnText(0);
                if (!leftOut(table, column))
                    columns << SqlQuoteName(column);
            }
        }
        QStringList order;
        for (int i = 1; i <= columns.size(); ++i)
            order << QString::number(i);
        SqlStatement rows(db,
                          QStringLiteral("select %1 from %2 order by %3")
                              .arg(columns.join(QLatin1Char(',')), SqlQuoteName(table), order.join(QLatin1Char(','))));
        hash.addData(table.toUtf8());
        while (rows.step()) {
            for (int i = 0; i < rows.columnCount(); ++i) {
                hash.addData(QByteArray::number(rows.columnType(i)));
                hash.addData((rows.columnValue(i).toString() + QLatin1Char('|')).toUtf8());
            }
        }
    }
    return hash.result().toHex();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("files"), QStringLiteral("Regular farm files (default 500)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("years"), QStringLiteral("Years per file (default 10)."), QStringLiteral("Y")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Generator seed (default 1)."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("velmor"), QStringLiteral("The benchmark edition (default: the lender's).")});
    parser.addOption(
        {QStringLiteral("run"), QStringLiteral("Load the files as one run, N files a commit."), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("keep"), QStringLiteral("Copy the database to this path."), QStringLiteral("FILE")});
    parser.process(app);

    RegisterRankingDbServerModules(ServerModuleRegistry::Global());
    QTemporaryDir dir;
    FarmDataOptions options;
    options.outputFolder = dir.filePath(QStringLiteral("farms"));
    options.fileCount = parser.isSet(QStringLiteral("files")) ? parser.value(QStringLiteral("files")).toInt() : 500;
    options.yearCount = parser.isSet(QStringLiteral("years")) ? parser.value(QStringLiteral("years")).toInt() : 10;
    options.seed = parser.isSet(QStringLiteral("seed")) ? parser.value(QStringLiteral("seed")).toULongLong() : 1;
    QList<GeneratedFarmFile> files;
    QString error;
    if (!FarmDataGenerator(options).generate(&files, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    const QDateTime fileTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    for (const GeneratedFarmFile& file : files) {
        QFile f(file.path);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(fileTime, QFileDevice::FileModificationTime);
    }

    auto listsServer = std::make_shared<TdmLdMSTFileServer>();
    listsServer->OpenConnection(QStringLiteral(VM_PROGRAM_DIR "/LdLists.MST"), JetOleDbProvider, true);
    TdmVmMstFileClient lists(listsServer->GetLocalRemoteServer(), listsServer);
    lists.LoadData(QString());

    const QString path = dir.filePath(QStringLiteral("Import.MDB"));
    QFile::copy(QStringLiteral(VM_PROGRAM_DIR "/VelmorDB.MST"), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RecordingMessageSink messages;
    FixedRankingDbProgramState state(messages);
    state.velmor = parser.isSet(QStringLiteral("velmor"));
    state.provider = JetOleDbProvider;
    QElapsedTimer timer;
    timer.start();
    {
        TVmLocalDatabaseFile database(state, &lists, nullptr, nullptr, state.velmor);
        database.SetMyInternal_ThisIsVelmor(state.velmor);
        if (!database.OpenLocalFile(path, JetOleDbProvider, false)) {
            QTextStream(stderr) << database.LastOpenError() << Qt::endl;
            return 1;
        }
        std::unique_ptr<FarmImportRun> run;
        if (parser.isSet(QStringLiteral("run")))
            run = std::make_unique<FarmImportRun>(database, parser.value(QStringLiteral("run")).toInt());
        for (const GeneratedFarmFile& file : files) {
            const QFileInfo info(file.path);
            int result = lrLoadSuccessful;
            database.AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(), info.lastModified(),
                                       file.fileId, file.fbmFarmId, 0, 0, result);
            out << info.dir().dirName() << '/' << info.fileName() << ' ' << FarmDataGenerator::caseName(file.fileCase)
                << ' ' << result << '\n';
        }
        if (run && !run->Finish())
            out << "run not kept: " << run->LastError() << '\n';
        run.reset();
        database.CloseLocalFile();
    }
    QTextStream(stderr) << "imported " << files.size() << " files in " << timer.elapsed() << " ms" << Qt::endl;
    out << "messages " << messages.shown().size() << '\n';
    out << "content " << contentHash(path) << '\n';
    if (parser.isSet(QStringLiteral("keep")))
        QFile::copy(path, parser.value(QStringLiteral("keep")));
    return 0;
}
