// "Zip Files": packs the selected files of the farm-file list into one ZIP
// archive (ZipSelectedFiles).  Closes with OK once a run has started.
//
//     TfrmZipFiles zip(messages, databaseFolder, parent);
//     zip.Execute(selectedCount, year, *database.cdsLdFileInfo);
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmZipFiles;
}

class MessageSink;
class TClientDataSet;

class TfrmZipFiles : public QDialog
{
    Q_OBJECT

public:
    // defaultFolder: where an archive named without a folder goes.
    TfrmZipFiles(MessageSink& messages, QString defaultFolder, QWidget* parent = nullptr);
    ~TfrmZipFiles() override;

    bool Execute(int iFileCount, int iAnalysisYear, TClientDataSet& cdsLdFileInfo);
    void btnZipClick();
    QString ArchiveName() const;
    void SetArchiveName(const QString& name);
    void SetOverwrite(bool overwrite);

private:
    void runStarted(bool started);

    std::unique_ptr<Ui::TfrmZipFiles> ui;
    MessageSink& FMessages;
    QString FDefaultFolder;
    QString FsOldDataDir;
    TClientDataSet* cdsFileList = nullptr;
};
