// The option window of a grid report (TGridRepDEControl): opened from the
// "Group Listing" section for one grid kind, it leads through the kind's
// criteria page, "Display Details" and "Data Elements", loads the kind's
// one "LAST - " option set, creates the grid module and saves the options
// when the user previews or closes.  Its tool bar holds the "Grid Preview"
// button, which asks the main window for the grid preview (GRID_PREVIEW).
//
//     auto* host = new TGridRepDEControl(mainWindow, height, width, &database);
//     host->SetCurrentRepType(GridReportTypeOfUniqueId(item.uniqueId));
//     host->setWindowTitle(host->windowTitle() + u' ' + item.caption);
//     host->Execute(QString(), nullptr, 0);
#pragma once

#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/vm_custom_de_control.h"

class TVmGridRepModule;

class TGridRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TGridRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TGridRepDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override;
    void CreateMainModule() override;
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;

    TVmGridRepModule* GridModule() const { return m_gridModule.get(); }

private:
    std::unique_ptr<TVmGridRepModule> m_gridModule;
};

// The grid and benchmark option windows' tool bar: a separator and the
// "Grid Preview" button.
class TfrmToolbarGridBenchOptions : public TfrmCustomToolbar
{
    Q_OBJECT

public:
    explicit TfrmToolbarGridBenchOptions(QObject* mainWindow = nullptr);
    void BuildToolbarList() override;
    void AttachButtonActions(const QList<QAction*>&) override { }
    QToolBar* tlbGridOptions() const { return m_toolBar; }
    QToolButton* tbLivePreview() const { return m_button; }

private:
    QPointer<QToolBar> m_toolBar;
    QPointer<QToolButton> m_button;
};
