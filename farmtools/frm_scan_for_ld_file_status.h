// The small progress window of the farm-file scan ("Scanning Lindero
// Files"): the folder being scanned, the files found in it, a progress bar
// and Cancel, which stops the scan before the next file.  It runs the scan
// itself (FarmScanner) while it is shown modelessly:
//
//     TfrmScanForLdFileStatus scan(parent);
//     scan.Execute(database, settings.GetDataDir(true), year, true);
#pragma once

#include <QDialog>
#include <memory>

#include "rankingdb/farmfiles/farm_scanner.h"

namespace Ui {
class TfrmScanForLdFileStatus;
}

class TVmLocalDatabaseFile;

class TfrmScanForLdFileStatus : public QDialog, public FarmScanView
{
    Q_OBJECT

public:
    explicit TfrmScanForLdFileStatus(QWidget* parent = nullptr);
    ~TfrmScanForLdFileStatus() override;

    // Scans the folders and answers True once the scan has run through;
    // with bShowForm the window shows while it works.  An error of the
    // scan itself reaches the caller.
    bool Execute(TVmLocalDatabaseFile& VmDbConn, const QString& sFileLoc, int iAnalysisYear, bool bShowForm);
    void btnCancelClick();

    // ---- FarmScanView
    void ShowFolder(const QString& folder) override;
    void ShowFileCount(int count) override;
    void StepProgress() override;
    void Repaint() override;

private:
    std::unique_ptr<Ui::TfrmScanForLdFileStatus> ui;
    FarmScanner* m_scanner = nullptr;
    bool m_showForm = false;
};
