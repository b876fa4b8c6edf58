// The rules of the "Update Database" dialog apart from its widgets: "Do
// Updates" raises the named ranking database with the master lists' update
// scripts through the ranking database's own updater
// (rankingdb/tools/ranking_db_version_update.h) and writes a line into the
// results for every step; "Set Version" writes a structure version the
// administrator types.  Both claim the file for themselves first (the
// database lock) and hold it to the end, so no program has it open
// meanwhile.
//
//     UpdateFileLogic logic(view, messages, dialogs);
//     logic.SetScripts(&masterLists.Scripts());
//     logic.DoUpdates();
#pragma once

#include <QString>

class FileDialogs;
class MessageSink;
class RankingDbUpdateSource;
class TSqlConnection;

// What the logic asks of the dialog.
class UpdateFileView
{
public:
    virtual ~UpdateFileView() = default;
    virtual QString FileName() const = 0;
    virtual void SetFileName(const QString& fileName) = 0;
    virtual bool StopOnErrors() const = 0;
    virtual void ClearResults() = 0;
    virtual void AddResult(const QString& line) = 0;
    // The input box, starting empty; what it gives back (its start value
    // when cancelled).
    virtual QString AskText(const QString& caption, const QString& prompt) = 0;
};

class UpdateFileLogic
{
public:
    UpdateFileLogic(UpdateFileView& view, MessageSink& messages, FileDialogs& dialogs);

    // The master lists' version and scripts; must be set before DoUpdates.
    void SetScripts(RankingDbUpdateSource* scripts) { m_scripts = scripts; }

    // "...": the chosen file replaces the box's text.
    void Browse();
    // "Do Updates": nothing for a file that does not exist.
    void DoUpdates();
    // "Set Version".
    void SetVersion();

private:
    void runScripts(TSqlConnection& database);

    UpdateFileView& m_view;
    MessageSink& m_messages;
    FileDialogs& m_dialogs;
    RankingDbUpdateSource* m_scripts = nullptr;
};
