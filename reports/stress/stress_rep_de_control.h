// TStressRepDEControl, the options window of a stress report: a data-entry
// host with the pages "Data Source" (not for borrower reports), "Shock
// Selection", "Client Criteria" and "Review Selections", and its tool bar
// (print preview, live preview).  It owns the report module; the options
// of the last run of the report kind are loaded when it opens and saved
// with it.
#pragma once

#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/vm_custom_de_control.h"

class QToolBar;
class QToolButton;
class TVmStressRepModule;

class TfrmToolbarStressOptions : public TfrmCustomToolbar
{
    Q_OBJECT

public:
    explicit TfrmToolbarStressOptions(QObject* mainWindow = nullptr);
    ~TfrmToolbarStressOptions() override;
    void BuildToolbarList() override;
    // tbPreview runs the host's "acPreview"; tbLivePreview asks the main
    // window for the live preview (its own command).
    void AttachButtonActions(const QList<QAction*>& ActionList) override;

    QToolBar* tlbGridOptions = nullptr;
    QToolButton* tbPreview = nullptr;
    QToolButton* tbLivePreview = nullptr;
};

class TStressRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TStressRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TStressRepDEControl() override;

    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    bool InternalSaveData() override;
    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    void CreateMainModule() override;
    TVmStressRepModule* GetStressModule() const { return FStressModule.get(); }
    void ResetReportOptions();

    int FiReportType = 0;

private:
    std::unique_ptr<TVmStressRepModule> FStressModule;
};
