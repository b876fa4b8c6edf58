// The status pane of the farm data ("Database|Lindero Data Status"): the
// data folders and what the last scan found (LoadFarmsStatusLines), and the
// link that opens the farm loading tool.  It is small so that the main
// tabs can hold it as one of their panes; until then the main window's
// command opens the tool.
//
//     TfrmMTDetailLoadFarms pane(parent);
//     pane.InitControls(settings.GetDataDir(false), database);
//     connect(&pane, &TfrmMTDetailLoadFarms::OpenRequested, ...);
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmMTDetailLoadFarms;
}

class TVmLocalDatabaseFile;

class TfrmMTDetailLoadFarms : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmMTDetailLoadFarms(QWidget* parent = nullptr);
    ~TfrmMTDetailLoadFarms() override;

    static QString Title() { return QStringLiteral("Database|Lindero Data Status"); }
    static int ImageIndex() { return 8; }
    static bool AllowAccess(const TVmLocalDatabaseFile*) { return true; }

    // Writes the pane's lines anew.
    void InitControls(const QString& dataDir, const TVmLocalDatabaseFile& database);
    QString Text() const;

Q_SIGNALS:
    // The link was clicked: open the farm loading tool.
    void OpenRequested();

private:
    std::unique_ptr<Ui::TfrmMTDetailLoadFarms> ui;
};
