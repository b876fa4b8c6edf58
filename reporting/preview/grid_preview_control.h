// The live preview window of the grid and stress reports: one page (the
// rank matrix or the stress results) in a host window without a guide, with
// the grid-preview tool bar ("Preview", "Return to Input") and the View
// menu's "&Output Guide" and "&Calculator".  A report kind derives from it,
// adds its one page after the empty guide and enables the actions:
//
//     class TfrmVmGridPreviewControl : public TfrmGridPreviewControl {
//         void CreateGuideClass() override {
//             TfrmGridPreviewControl::CreateGuideClass();
//             const int cat = AddCategory(...);
//             Guide()->SetOneForm(0, 0, "Rank Matrix", cat, FormClass<TfrmGridPreview>(), 0, QString());
//         }
//         void EnableHostActions() override { CalculatorAction()->setEnabled(true); ... }
//     };
//
// The main window creates it for a live preview (GRID_PREVIEW) and releases
// it when the user goes back to the options or asks for a print preview.
#pragma once

#include "reporting/preview/preview_host.h"

class TfrmGridPreviewControl : public TfrmPreviewHost
{
    Q_OBJECT

public:
    TfrmGridPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth);
    ~TfrmGridPreviewControl() override;

    // Every guide entry shows the host's one page.
    HostPage* GetChildForm(int Index) override;
    // A new, empty guide of the host's guide type without a return item.
    void CreateGuideClass() override;
    void FocusPage(HostPage* Page) override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    // The guide of the single page stays closed, whatever the setting says.
    void AfterShow() override;
    // The report kind enables its calculator and output-guide actions.
    virtual void EnableHostActions() = 0;
};
