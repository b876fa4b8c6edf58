// The farm loading tool ("Add or Update Client Lindero Data"): the folders
// of farm data files, the grid of scanned files grouped by status with the
// footer's counts, the year boxes, loading, and in the benchmark edition
// the ZIP, unzip and one-year extract tools.  Its rules are AddFarmsLogic's;
// this window shows them and starts the progress and packaging dialogs.
//
//     TfrmAddFarms tool(settings, messages, parent);
//     tool.Execute(database);
#pragma once

#include <QDialog>
#include <QMap>
#include <functional>
#include <memory>

#include "rankingdb/farmfiles/add_farms_logic.h"

namespace Ui {
class TfrmAddFarms;
}

class LdFileListModel;
class MessageSink;
class TVMProgramSettings;
class TVmLocalDatabaseFile;

class TfrmAddFarms : public QDialog, public AddFarmsView
{
    Q_OBJECT

public:
    TfrmAddFarms(TVMProgramSettings& settings, MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmAddFarms() override;

    // Shows the tool modally for the open database; True when it was
    // closed with "Close".
    bool Execute(TVmLocalDatabaseFile& VmDbConnection);
    // Fills the window as Execute does, without showing it modally (for a
    // look at it, and for tests).
    void Prepare(TVmLocalDatabaseFile& VmDbConnection, const QDate& today);
    AddFarmsLogic* Logic() { return FLogic.get(); }
    LdFileListModel* Model() { return FModel.get(); }
    QString FooterText() const;

    // ---- AddFarmsView
    void ShowFolders(const QStringList& folders, bool showFolderColumn) override;
    void ShowEdition(bool velmor, int yearFrom, int yearTo) override;
    void SetYearFrom(int year) override;
    QString YearFromText() const override;
    QString YearToText() const override;
    void PostPendingEdit() override;
    void SetControlsEnabled(bool enabled) override;
    int SelectedFolder() const override;
    QString PickFolder() override;
    void RunScan(const QString& folders, int year) override;
    void RunLoad(int fromYear, int toYear) override;
    bool RunUnzip(QString& destination) override;
    void RunZip(int fileCount, int year) override;
    void RunDbc(int fileCount, int year, const QString& startingFolder) override;
    void ListChanged() override;

private:
    // Runs a click's work; an error it raises is shown, not passed on.
    void guarded(const std::function<void()>& work);
    void updateFooter();
    void showFirstFileToAdd();
    void fitColumns();

    std::unique_ptr<Ui::TfrmAddFarms> ui;
    TVMProgramSettings& FSettings;
    MessageSink& FMessages;
    TVmLocalDatabaseFile* FVmDbConn = nullptr;
    std::unique_ptr<LdFileListModel> FModel;
    std::unique_ptr<AddFarmsLogic> FLogic;
    // The columns' widths as laid out; a column grows from there to fit.
    QMap<int, int> FDesignWidths;
};
