// TSummRepDEControl, the option window of a summary report: a data-entry
// host whose guide leads through "Data Source" (not for commercial
// borrowers), "Report Columns", "Client Criteria", "Location" (the Velmor
// edition's only) and "Review Selections".  It loads the last-used option
// set of the report kind when it opens, saves it with the window, and owns
// the report module, which recalculates for every preview and print.
//
//     auto* host = new TSummRepDEControl(mainWindow, height, width, &database);
//     host->SetCurrentRepType(2);
//     host->SetCurrentRepDesc(SummSavedSetName(2));
//     host->Execute(definitionGuid, nullptr, 0);
#pragma once

#include <memory>

#include "dataentry/vm_custom_de_control.h"

class TVmSummRepModule;

class TSummRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TSummRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TSummRepDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override;
    void CreateMainModule() override;
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    void ResetReportOptions();

    TVmSummRepModule* GetSummModule() const { return m_summModule.get(); }

private:
    std::unique_ptr<TVmSummRepModule> m_summModule;
};
