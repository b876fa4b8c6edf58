// "Unzip Files": extracts every ZIP archive of a folder into a destination
// folder (UnzipAll); the farm loading tool then adds that folder to its list
// and scans.  The archive list follows the source folder box as it changes.
//
//     TfrmUnzipFiles unzip(messages, parent);
//     QString folder;
//     if (unzip.Execute(folder)) ... add folder, scan ...
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TfrmUnzipFiles;
}

class MessageSink;

class TfrmUnzipFiles : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUnzipFiles(MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmUnzipFiles() override;

    // True when closed after a run; LDX_Directory then holds the
    // destination folder box's text.
    bool Execute(QString& LDX_Directory);
    void btnUnzipClick();
    void SetFolders(const QString& source, const QString& destination, bool overwrite);
    const QStringList& Archives() const { return FMultFiles; }

private:
    void edtDirectoryChange();
    void runStarted(bool started);

    std::unique_ptr<Ui::TfrmUnzipFiles> ui;
    MessageSink& FMessages;
    QString FsOldDataDir;
    QStringList FMultFiles;
};
