// Shared by the farm-file tests: one generated set of farm files (made once
// for the whole test program) and small query helpers over SQLite files.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "testing/farm_data_generator.h"

namespace farmtest {

inline QString programFile(const char* name)
{
    return QDir(QStringLiteral(VM_PROGRAM_DIR)).filePath(QLatin1String(name));
}

// All rows of a query, values by their storage class.
inline QList<QVariantList> rows(const TSqlConnection& db, const QString& sql, const QVariantList& values = {})
{
    SqlStatement query(db, sql);
    for (int i = 0; i < values.size(); ++i)
        query.bind(i, values.at(i));
    QList<QVariantList> result;
    while (query.step()) {
        QVariantList row;
        for (int c = 0; c < query.columnCount(); ++c)
            row << query.columnValue(c);
        result << row;
    }
    return result;
}

inline QVariant scalar(const TSqlConnection& db, const QString& sql, const QVariantList& values = {})
{
    const QList<QVariantList> result = rows(db, sql, values);
    return result.isEmpty() || result.first().isEmpty() ? QVariant() : result.first().first();
}

inline QStringList columnsOf(const TSqlConnection& db, const QString& table)
{
    QStringList names;
    for (const QVariantList& row : rows(db, QStringLiteral("select name from pragma_table_info(?)"), {table}))
        names << row.first().toString();
    return names;
}

// One set of generated files for the whole test program: six regular files
// of four years (so the showcase farms are in it) and the special cases.
class GeneratedSet
{
public:
    static const GeneratedSet& instance()
    {
        static GeneratedSet set;
        return set;
    }

    QString folder() const { return m_folder.path(); }
    const QList<GeneratedFarmFile>& files() const { return m_files; }
    const GeneratedFarmFile& file(FarmFileCase fileCase) const
    {
        for (const GeneratedFarmFile& file : m_files)
            if (file.fileCase == fileCase)
                return file;
        throw std::logic_error("no such case in the generated set");
    }
    const GeneratedFarmFile& regular(const QString& fileName) const
    {
        for (const GeneratedFarmFile& file : m_files)
            if (file.fileCase == FarmFileCase::Regular && file.fileName == fileName)
                return file;
        throw std::logic_error("no such regular file in the generated set");
    }
    // Every file that is a database.
    QList<GeneratedFarmFile> databases() const
    {
        QList<GeneratedFarmFile> result;
        for (const GeneratedFarmFile& file : m_files)
            if (file.fileCase != FarmFileCase::Unreadable)
                result << file;
        return result;
    }
    const QString& error() const { return m_error; }

    static constexpr int RegularFiles = 6;
    static constexpr int Years = 4;
    static constexpr int LastYear = 2012;

private:
    GeneratedSet()
    {
        FarmDataOptions options;
        options.fileCount = RegularFiles;
        options.yearCount = Years;
        options.lastYear = LastYear;
        options.seed = 20130415;
        options.outputFolder = m_folder.path();
        if (!FarmDataGenerator(options).generate(&m_files, &m_error))
            m_files.clear();
    }

    QTemporaryDir m_folder;
    QList<GeneratedFarmFile> m_files;
    QString m_error;
};

} // namespace farmtest
