// The PDF preview window: a report computed for the screen, shown page by
// page beside a guide with one entry per preview section.  Choosing an
// entry shows its page; scrolling the document moves the guide.  The main
// window makes it in this order:
//
//     auto* preview = new TfrmVmPDFPreviewControl(mainWindow, workHeight, workWidth);
//     preview->SetOutputSections(module->GetPreviewSectionList());
//     preview->InitFormControl(-1);
//     preview->SetMainModule(module);
//     mainWindow->AssignChildToolbars(preview->GetToolbarList());
//     preview->LoadReportFromStream(module->GetReportResultAsStream());
//     preview->SetPreviewFormNumber(remembered);
//     preview->BeforeShow(); show; preview->AfterShow();
//
// Neither the section list nor the module is the window's: both belong to
// the report module of the option window under it.
#pragma once

#include <QPointer>

#include "dataentry/vm_custom_module_handle.h"
#include "reporting/preview/preview_host.h"

class QIODevice;
class TLdPreviewList;
class TfrmPDFPreview;

class TfrmPDFPreviewControl : public TfrmPreviewHost
{
    Q_OBJECT

public:
    TfrmPDFPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth);
    ~TfrmPDFPreviewControl() override;

    // Guide entry FormNum shows PDF page FormNum + 1, always on the one page.
    HostPage* GetChildForm(int FormNum) override;
    // One entry per section, in one category; the guide stays closed for a
    // single section.
    void CreateGuideClass() override;
    std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override;
    // Moving between entries keeps the one page on screen: a hidden viewer
    // cannot scroll to the page asked for.
    void HidePage(HostPage*) override { }
    // Goes to the page SetPreviewFormNumber asked for.
    void AfterShow() override;
    // Opens or closes the guide as the settings say, then builds it.
    void InitFormControl(int DefaultStartFormNumber);
    // Must come before InitFormControl, which builds the guide from it.
    void SetOutputSections(TLdPreviewList* lstSections) { FlstOutputSections = lstSections; }
    bool LoadReportFromStream(QIODevice* stReport);
    // Also remembers the page to show after the window is shown.
    bool SetPreviewFormNumber(int iPosition) override;
    void DisablePopupMenu();

    // The one page (made on first use).
    TfrmPDFPreview* PreviewPage();
    int LastPDFPageNumber() const { return FLastPDFPageNumber; }

protected:
    bool HandleWindowMessage(int Message, qintptr WParam, qintptr LParam) override;
    // The viewer always fills the page area, also when the window gets its
    // size only after the page was placed.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PMMoveGuideOnly(qintptr WParam);

    int FLastPDFPageNumber = 0;
    TLdPreviewList* FlstOutputSections = nullptr;
    QPointer<TfrmPDFPreview> FPage;
};

// The preview window of the program's reports: it keeps the module whose
// result it shows, so Print can run the report again.
class TfrmVmPDFPreviewControl : public TfrmPDFPreviewControl, public IVmCustomModuleHandle
{
    Q_OBJECT

public:
    using TfrmPDFPreviewControl::TfrmPDFPreviewControl;

    TVmCustomModuleBase* GetMainModule() const override { return FModule; }
    void SetMainModule(TVmCustomModuleBase* NewModule) override { FModule = NewModule; }

private:
    TVmCustomModuleBase* FModule = nullptr;
};
