// Test doubles of VMAdmin's tests: views of the main form and of the update
// dialog that keep what the logic put into them and answer from a script,
// and ranking databases stopped at a version of the test's choosing.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "admin/admin_form_logic.h"
#include "admin/settings_text.h"
#include "admin/update_file_logic.h"
#include "data/ref_db_builder.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "testing/ranking_fixture.h"

class RecordingAdminView : public AdminFormView
{
public:
    void SetButtonVisible(Button button, bool visible) override { this->visible[button] = visible; }
    void SetButtonEnabled(Button button, bool enabled) override { this->enabled[button] = enabled; }
    void ShowFirstPage() override { ++firstPageShown; }
    void SetSettingsFileName(const QString& fileName) override { settingsFileName = fileName; }
    QStringList SettingsLines() const override { return settingsLines; }
    void SetSettingsLines(const QStringList& lines) override { settingsLines = lines; }
    void SetSettingsReadOnly(bool readOnly) override { settingsReadOnly = readOnly; }
    bool PickDBProvider(QStringList& lines) override
    {
        ++pickerRuns;
        if (pickedProvider.isEmpty())
            return false;
        SetDBProviderLine(lines, pickedProvider);
        return true;
    }
    QString DatabaseFileName() const override { return databaseFileName; }
    void SetDatabaseFileName(const QString& fileName) override { databaseFileName = fileName; }
    void SetFileInformation(const QStringList& lines) override { fileInformation = lines; }
    void UpdateDatabase(const QString& fileName) override
    {
        updatedFiles << fileName;
        if (duringUpdate)
            duringUpdate(fileName);
    }

    bool isVisible(Button button) const { return visible.value(button, true); }
    bool isEnabled(Button button) const { return enabled.value(button, true); }

    QMap<Button, bool> visible;
    QMap<Button, bool> enabled;
    int firstPageShown = 0;
    QString settingsFileName;
    QStringList settingsLines;
    bool settingsReadOnly = false;
    QString pickedProvider; // empty: the picker is cancelled
    int pickerRuns = 0;
    QString databaseFileName;
    QStringList fileInformation;
    QStringList updatedFiles;
    std::function<void(const QString&)> duringUpdate;
};

class RecordingUpdateView : public UpdateFileView
{
public:
    QString FileName() const override { return fileName; }
    void SetFileName(const QString& name) override { fileName = name; }
    bool StopOnErrors() const override { return stopOnErrors; }
    void ClearResults() override { results.clear(); }
    void AddResult(const QString& line) override { results << line; }
    QString AskText(const QString& caption, const QString& prompt) override
    {
        asked << caption + QLatin1Char('|') + prompt;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QString fileName;
    bool stopOnErrors = true;
    QStringList results;
    QStringList answers;
    QStringList asked;
};

// The first column of the first row of a query on the file.
inline QVariant queryFile(const QString& path, const QString& sql)
{
    TSqlConnection db;
    db.Open(path, TSqlConnection::omReadOnly);
    SqlStatement statement(db, sql);
    return statement.step() ? statement.columnValue(0) : QVariant();
}

inline int storedVersion(const QString& path)
{
    return queryFile(path, QStringLiteral("select CurrentVersion from Version")).toInt();
}

inline bool tableExists(const QString& path, const QString& table)
{
    return queryFile(path, QStringLiteral("select count(*) from sqlite_master where name = '%1'").arg(table)).toInt() ==
        1;
}

// A ranking database built at that version from the base schema and the
// update scripts of the master lists given.
inline QString rankingDatabaseAt(const QString& path, const QString& masterLists, int version)
{
    QString error;
    if (!buildRankingDatabase(path, sqlFilesInFolder(QStringLiteral(VM_SOURCE_DIR "/data/sql/ranking")), masterLists,
                              version, &error))
        ADD_FAILURE() << error.toStdString();
    return path;
}

// The bytes of a file, to tell that it was left unchanged.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
