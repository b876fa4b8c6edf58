// The merge dialog ("Merge Velmor Databases"): the target database (new or
// existing) and the list of databases to merge into it.  On OK the merge
// runs (DatabaseMergeRun) and writes its lines into the results window,
// which stays open until the user closes it.
//
//     TfrmMergeDB merge(context, settings, messages, parent);
//     merge.Execute();
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "rankingdb/tools/database_merge.h"

namespace Ui {
class TfrmMergeDB;
}

class MessageSink;
class TfrmMergeResults;
class TVMProgramSettings;

class TfrmMergeDB : public QDialog
{
    Q_OBJECT

public:
    TfrmMergeDB(const RankingFileContext& context, TVMProgramSettings& settings, MessageSink& messages,
                QWidget* parent = nullptr);
    ~TfrmMergeDB() override;

    // Runs the dialog and, when it closes with OK, the merge.
    void Execute();
    // The merge of what the dialog holds (after OK).
    void RunMerge();

    // What the dialog holds.
    void SetTarget(const QString& fileName);
    void AddSources(const QStringList& fileNames);
    QStringList Sources() const;
    TfrmMergeResults& Results() { return *FfrmResults; }

private:
    void btnMergeFileClick();
    void btnAddClick();
    void btnRemoveClick();

    std::unique_ptr<Ui::TfrmMergeDB> ui;
    const RankingFileContext FContext;
    TVMProgramSettings& FSettings;
    MessageSink& FMessages;
    TfrmMergeResults* FfrmResults = nullptr;
};
