// The live preview window of the grid and stress reports: the framework's
// grid preview host holding the previewed module and showing its one page,
// the rank matrix for grid reports or the stress results for stress-test
// reports.  The main window creates it after the module's calculation and
// hands it the module before the guide is built; the page asks the host for
// the module when it is shown.
//
//     RegisterGridPreviewHost(program.Sections());   // once, at start-up
#pragma once

#include "dataentry/vm_custom_module_handle.h"
#include "reporting/preview/grid_preview_control.h"

class SectionRegistry;
class TVmLocalDatabaseFile;

class TfrmVmGridPreviewControl : public TfrmGridPreviewControl, public IVmCustomModuleHandle
{
    Q_OBJECT

public:
    // The database is not kept: the page reaches it through the module.
    TfrmVmGridPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth, TVmLocalDatabaseFile* Database);

    TVmCustomModuleBase* GetMainModule() const override { return FModule; }
    void SetMainModule(TVmCustomModuleBase* NewModule) override { FModule = NewModule; }

    // One category and, by the module's report type, the grid page (types
    // 11-18 and 111) or the stress page (41-46); no page for other types.
    void CreateGuideClass() override;
    void EnableHostActions() override;

private:
    TVmCustomModuleBase* FModule = nullptr;
};

// Makes this host the program's live grid preview window.
void RegisterGridPreviewHost(SectionRegistry& Registry);
