// "Crete DBC Files": one-year extracts of the selected files of the
// farm-file list into a folder, and optionally into one ZIP archive
// (CreateDbcs).  Each row shows its extract's result in the list.
//
//     TfrmDbcFiles dbc(messages, provider, velmor, parent);
//     dbc.sStartingDirectory = firstDataFolder;
//     dbc.Execute(selectedCount, year, *database.cdsLdFileInfo);
#pragma once

#include <QDialog>
#include <memory>

#include "rankingdb/farmfiles/dbc_extract.h"

namespace Ui {
class TfrmDbcFiles;
}

class MessageSink;
class TClientDataSet;

class TfrmDbcFiles : public QDialog, public DbcRunView
{
    Q_OBJECT

public:
    TfrmDbcFiles(MessageSink& messages, const QString& provider, bool velmor, QWidget* parent = nullptr);
    ~TfrmDbcFiles() override;

    bool Execute(int iFileCount, int iAnalysisYear, TClientDataSet& cdsLdFileInfo);
    void btnCreateClick();
    void StepProgress() override;

    QString sStartingDirectory;

private:
    void runStarted(bool started);

    std::unique_ptr<Ui::TfrmDbcFiles> ui;
    MessageSink& FMessages;
    DbcExtractor FExtractor;
    bool FVelmor;
    QString FsOldDataDir;
    int iAnYear = 0;
    TClientDataSet* cdsFileList = nullptr;
};
