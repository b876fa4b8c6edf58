// TMarbelRepDEControl, the option window of the Marbel reports: the
// whole-farm, crop and livestock sets (Report Selection, Location, Report
// Columns, the kind's criteria page, Review Selections) and the single page
// of each database-information report.  It loads the report type's
// last-used option set, saves it with the window, and owns the Marbel
// module, whose page list the report sorter orders when the user asked to.
//
// The options of the ranking client are shared by every option window; this
// window keeps its own copy while another window is active and puts it back
// when it is active again, so an option window opened in between does not
// change what this one runs or saves.
//
//     database.SetCurrentRepType(mrtErrorCheck);
//     auto* host = new TMarbelRepDEControl(mainWindow, height, width, &database);
//     host->SetCurrentRepType(mrtErrorCheck);
//     host->Execute(uniqueId, nullptr, 0);
#pragma once

#include <functional>
#include <memory>

#include "dataentry/vm_custom_de_control.h"
#include "reports/marbel/marbel_report_options.h"

class TfrmReportSorter;
class TVmMarbelRepModule;

class TMarbelRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TMarbelRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TMarbelRepDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override;
    void CreateMainModule() override;
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    void ResetReportOptions();
    void SetRepCalcControls();

    TVmMarbelRepModule* GetMarbelModule() const { return m_marbelModule.get(); }
    // How the report sorter is shown (tests answer in place of the user);
    // empty: modally.
    std::function<void(TfrmReportSorter&)> SorterRunner;

    // The window's options leave the ranking client for its own copy, and
    // come back (with the criteria and report lists ticked from them).
    void KeepOwnOptions();
    void RestoreOwnOptions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int reportType() const;
    void fillReportList();
    void activationChanged(Qt::WindowStates oldState, Qt::WindowStates newState);

    std::unique_ptr<TVmMarbelRepModule> m_marbelModule;
    TMarbelOptionSet m_own{0};
    bool m_ownKept = false;
    bool m_watchingActivation = false;
};
