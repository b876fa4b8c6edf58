// The progress window of a farm load ("Adding / Updating Lindero Files"):
// the file being loaded, "3 of 12", a progress bar and Stop, which ends the
// run after the file being loaded.  It runs the load itself (FarmLoadRun)
// while it is shown modelessly, and closes when the run ends.
//
//     TfrmAddFarmProgress progress(parent);
//     progress.Execute(database, 2012, 2012);
//     ... progress.Notes(): why files did not load ...
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "rankingdb/farmfiles/farm_load_run.h"

namespace Ui {
class TfrmAddFarmProgress;
}

class TVmLocalDatabaseFile;

class TfrmAddFarmProgress : public QDialog, public FarmLoadView
{
    Q_OBJECT

public:
    explicit TfrmAddFarmProgress(QWidget* parent = nullptr);
    ~TfrmAddFarmProgress() override;

    void Execute(TVmLocalDatabaseFile& VmDbConn, int FromYear, int ToYear);
    void btnStopClick();
    const std::vector<FarmLoadRun::Note>& Notes() const { return m_notes; }

    // ---- FarmLoadView
    void Start(int count) override;
    void ShowFile(const QString& fileName, int position, int count) override;
    void StepProgress() override;
    void Repaint() override;

private:
    std::unique_ptr<Ui::TfrmAddFarmProgress> ui;
    FarmLoadRun* m_run = nullptr;
    std::vector<FarmLoadRun::Note> m_notes;
};
