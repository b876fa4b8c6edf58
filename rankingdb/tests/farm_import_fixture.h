// Shared pieces of the farm import tests: one set of generated farm data
// files for the whole test program (three regular farms of four years and
// the special-case files), copies of them that a test may change, and an
// open ranking database made from the template, loaded through the open
// database file object as the farm loading tool does.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sql/sql_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/farmfiles/load_result_code.h"
#include "rankingdb/tests/ranking_db_fixture.h"
#include "testing/farm_data_generator.h"

// The generated set, made once.
class GeneratedFarmFiles
{
public:
    static const GeneratedFarmFiles& instance()
    {
        static const GeneratedFarmFiles set;
        return set;
    }

    // The first file of that case (Regular: file 0, the plain farm).
    const GeneratedFarmFile& file(FarmFileCase fileCase) const
    {
        for (const GeneratedFarmFile& file : files) {
            if (file.fileCase == fileCase)
                return file;
        }
        ADD_FAILURE() << "no generated file of that case";
        return files.first();
    }

    QList<GeneratedFarmFile> files;

private:
    GeneratedFarmFiles()
    {
        FarmDataOptions options;
        options.outputFolder = m_dir.path();
        options.fileCount = 3;
        options.yearCount = 4;
        options.lastYear = 2012;
        QString error;
        if (!FarmDataGenerator(options).generate(&files, &error))
            ADD_FAILURE() << error.toStdString();
    }

    QTemporaryDir m_dir;
};

// Every row of every table of a database, in storage order: equal for two
// states of a file exactly when their content is equal.  A column named
// leftOut (in any table) does not count, for keys each load makes anew.
inline QByteArray databaseContent(TSqlConnection& db, const QString& leftOut = QString())
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    {
        SqlStatement names(db, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        while (names.step())
            tables << names.columnText(0);
    }
    for (const QString& table : tables) {
        SqlStatement rows(db, QStringLiteral("select * from ") + SqlQuoteName(table));
        hash.addData(table.toUtf8());
        while (rows.step()) {
            for (int i = 0; i < rows.columnCount(); ++i) {
                if (leftOut.isEmpty() || rows.columnName(i).compare(leftOut, Qt::CaseInsensitive) != 0)
                    hash.addData((rows.columnValue(i).toString() + QLatin1Char('|')).toUtf8());
            }
        }
    }
    return hash.result();
}

class FarmImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerRankingServers();
        path = folder.copyOfTemplate();
        database = std::make_unique<TVmLocalDatabaseFile>(state, masterLists.client.get(), nullptr, nullptr, true);
        ASSERT_TRUE(database->OpenLocalFile(path, JetOleDbProvider, false)) << database->LastOpenError().toStdString();
    }

    // A fresh database and program state, for the next case of a table.
    void restart()
    {
        database.reset();
        state.messages.clear();
        SetUp();
    }

    void setVelmor(bool velmor)
    {
        state.velmor = velmor;
        database->SetMyInternal_ThisIsVelmor(velmor);
    }

    // A copy of a generated file in the test's own folder, under the same
    // name, for the test to change.
    GeneratedFarmFile copyOf(const GeneratedFarmFile& file, const QString& subFolder = QStringLiteral("copies"))
    {
        GeneratedFarmFile copy = file;
        QDir().mkpath(farmDir.filePath(subFolder));
        copy.path = farmDir.filePath(subFolder + QLatin1Char('/') + file.fileName.section(QLatin1Char('/'), -1));
        QFile::remove(copy.path);
        EXPECT_TRUE(QFile::copy(file.path, copy.path));
        QFile::setPermissions(copy.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return copy;
    }

    // Changes a farm file with the statements.
    static void change(const GeneratedFarmFile& file, const QStringList& statements)
    {
        TSqlConnection db;
        db.Open(file.path);
        for (const QString& sql : statements)
            db.ExecSQL(sql);
    }

    // Loads the file as the farm loading tool does; answers the load result.
    int load(const GeneratedFarmFile& file, int fromYear, int toYear, const QString& fileId = QString(),
             const QDateTime& fileDate = QDateTime())
    {
        const QFileInfo info(file.path);
        int result = lrLoadSuccessful;
        database->AddFarmToDatabase(info.absolutePath() + QLatin1Char('/'), info.fileName(),
                                    fileDate.isValid() ? fileDate : info.lastModified(),
                                    fileId.isNull() ? file.fileId : fileId, file.fbmFarmId, fromYear, toYear, result);
        return result;
    }

    TSqlConnection& ranking() { return database->DatabaseConnection().Connection(); }

    int farmYearsOf(const QString& fileId)
    {
        SqlStatement count(ranking(), QStringLiteral("select count(*) from HdbMainData where FileId = ?"));
        count.bind(0, fileId);
        count.step();
        return int(count.columnInt64(0));
    }

    int count(const QString& sql) { return queryInt(ranking(), sql); }

    const QStringList& stepLog() const { return database->slAddFarmActivityLog; }
    bool logHas(const QString& text) const
    {
        for (const QString& line : stepLog()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    std::string logText() const { return stepLog().join(QLatin1Char('\n')).toStdString(); }

    const GeneratedFarmFiles& generated = GeneratedFarmFiles::instance();
    ProgramMasterLists masterLists;
    RankingDbFolder folder;
    QTemporaryDir farmDir;
    TestProgramState state;
    QString path;
    std::unique_ptr<TVmLocalDatabaseFile> database;
};
