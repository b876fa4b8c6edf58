// The option window of a benchmark report (TBenchRepDEControl): opened from
// the "Benchmark Reports" section for one report definition, it shows the
// kind's "Client Criteria" page and "Display Details", loads the kind's one
// "LAST - " option set (or its defaults), owns the benchmark module that the
// main window's Preview and Print run, and saves the options with the
// window.
//
//     auto* host = new TBenchRepDEControl(mainWindow, height, width, &database);
//     host->SetCurrentRepType(BenchReportTypeOf(setup.cdsAllHDBReports, definitionGuid));
//     host->Execute(definitionGuid, nullptr, 0);
#pragma once

#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/vm_custom_de_control.h"

class TVmBenchRepModule;

class TBenchRepDEControl : public TfrmVmCustomDEControl
{
    Q_OBJECT

public:
    TBenchRepDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);
    ~TBenchRepDEControl() override;

    bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID) override;
    bool LoadData() override;
    bool InternalSaveData() override;
    void CreateMainModule() override;
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;

    TVmBenchRepModule* BenchModule() const { return m_benchModule.get(); }
    // The defaults of a kind without a stored option set.
    void ResetReportOptions();

private:
    std::unique_ptr<TVmBenchRepModule> m_benchModule;
};
