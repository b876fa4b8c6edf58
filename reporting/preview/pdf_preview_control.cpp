/*
 * Shows a whole report on one PDF page object and maps guide entries, counted from 0, to document
 * pages, counted from 1. The sections must be set before the guide is built, because
 * CreateGuideClass reads them then. A chosen entry reaches the document through GetChildForm;
 * PM_MOVEGUIDEONLY works the other way and moves the guide to match the document. A page asked for
 * before showing waits in FLastPDFPageNumber until AfterShow.
 */
#include "reporting/preview/pdf_preview_control.h"

#include <QCoreApplication>

#include "core/ld_preview_list.h"
#include "core/orsel_program_vars.h"
#include "dataentry/grid_styles.h"
#include "dataentry/guide_list.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/frm_pdf_preview.h"
#include "reporting/preview/report_toolbars.h"

namespace {
// The guide colours of the preview's one category.
constexpr quint32 guideColor = 0xFFE9D9;
constexpr quint32 guideGradientColor = 0xE9BF84;
} // namespace

TfrmPDFPreviewControl::TfrmPDFPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth)
    : TfrmPreviewHost(AOwner, iMainHeight, iMainWidth)
{ }

TfrmPDFPreviewControl::~TfrmPDFPreviewControl() = default;

TfrmPDFPreview* TfrmPDFPreviewControl::PreviewPage()
{
    // FPage is a QPointer and turns null if the page is destroyed, so the next call makes a new
    // one. The cast can also give null, which is why callers test the result.
    if (!FPage)
        FPage = dynamic_cast<TfrmPDFPreview*>(CreatePage(FormClass<TfrmPDFPreview>(), QString()));
    return FPage;
}

HostPage* TfrmPDFPreviewControl::GetChildForm(int FormNum)
{
    TfrmPDFPreview* page = PreviewPage();
    // Guide entry 2 therefore shows page 3.
    if (page)
        page->SetPageNumber(FormNum + 1);
    return page;
}

void TfrmPDFPreviewControl::CreateGuideClass()
{
    HostController& logic = Logic();
    const int category = AddCategory(QString(), ColorFromBGR(guideColor), ColorFromBGR(guideGradientColor));
    logic.SetGuideList(std::make_unique<TOutputGuideList>(logic.GuideType(), QString()));
    // The list was moved into the host logic, which owns it, so it is fetched back here to be
    // filled.
    TGuideList* guide = logic.GuideList();
    // Every section is listed, however long the report.
    const int sections = FlstOutputSections ? FlstOutputSections->Count() : 0;
    for (int i = 0; i < sections; ++i) {
        const PScreenCtrls section = FlstOutputSections->GetPreviewInfo(i);
        // The guide has one category: a section numbered for another would
        // have no button, so every section goes into it.
        guide->SetOneForm(i, i, section->sSectionDesc, category, FormClass<TfrmPDFPreview>(), section->iHelpNumber,
                          QString());
    }
    if (guide->GetMaxForms() == 1)
        SendWindowMessage(this, WM_SHOWGUIDE, 0);
    else {
        // When program vars exist their flag decides; otherwise the stored setting does.
        const bool show = CurrentProgramVars ? CurrentProgramVars->bShowOutputGuide : ShowOutputGuide();
        SendWindowMessage(this, WM_SHOWGUIDE, show ? 1 : 0);
    }
}

std::unique_ptr<TfrmCustomToolbar> TfrmPDFPreviewControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolBarPreview>(MainWindow());
}

void TfrmPDFPreviewControl::AfterShow()
{
    TfrmPreviewHost::AfterShow();
    if (FPage) {
        // The page area has its size only now that the window is shown.
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        // Comes after the pending layout requests were delivered, so that it measures the area as
        // laid out.
        FPage->SizeForm(this);
    }
    // Zero means no page is waiting, since pages start at 1. It is cleared after use so that a
    // later AfterShow does not jump back.
    if (FLastPDFPageNumber != 0) {
        if (TfrmPDFPreview* page = PreviewPage())
            page->SetPageNumber(FLastPDFPageNumber);
        FLastPDFPageNumber = 0;
    }
}

void TfrmPDFPreviewControl::showEvent(QShowEvent* event)
{
    TfrmPreviewHost::showEvent(event);
    // Tests FPage directly, because PreviewPage() would create the page as a side effect of
    // showing the window.
    if (FPage)
        FPage->SizeForm(this);
}

void TfrmPDFPreviewControl::resizeEvent(QResizeEvent* event)
{
    TfrmPreviewHost::resizeEvent(event);
    if (FPage)
        FPage->SizeForm(this);
}

void TfrmPDFPreviewControl::InitFormControl(int DefaultStartFormNumber)
{
    SendWindowMessage(this, WM_SHOWGUIDE, ShowOutputGuide() ? 1 : 0);
    TfrmPreviewHost::InitFormControl(DefaultStartFormNumber);
}

bool TfrmPDFPreviewControl::LoadReportFromStream(QIODevice* stReport)
{
    TfrmPDFPreview* page = PreviewPage();
    return page && page->LoadReportFromStream(stReport);
}

bool TfrmPDFPreviewControl::SetPreviewFormNumber(int iPosition)
{
    // A refused position leaves the remembered page untouched; an accepted position 4 is kept as
    // page 5.
    if (!TfrmPreviewHost::SetPreviewFormNumber(iPosition))
        return false;
    FLastPDFPageNumber = iPosition + 1;
    return true;
}

void TfrmPDFPreviewControl::DisablePopupMenu()
{
    if (TfrmPDFPreview* page = PreviewPage())
        page->DisablePopupMenu();
}

// WParam counts from 0, so with 5 forms 0 to 4 are taken. Just the current number and the guide
// are updated here; the page is not told to scroll, as the document is already there.
void TfrmPDFPreviewControl::PMMoveGuideOnly(qintptr WParam)
{
    HostController& logic = Logic();
    // A negative page, taken as unsigned, is past the end too.
    if (logic.ButtonClickMoveForm() || quintptr(WParam) >= quintptr(logic.MaxForms()))
        return;
    logic.SetCurrentFormNumber(int(WParam));
    logic.UpdateGuideState();
}

bool TfrmPDFPreviewControl::HandleWindowMessage(int Message, qintptr WParam, qintptr LParam)
{
    // The zoom messages count as handled even without a page, so the base class does not see them.
    switch (Message) {
    case PM_ZOOMIN:
        if (TfrmPDFPreview* page = PreviewPage())
            page->ZoomIn();
        return true;
    case PM_ZOOMOUT:
        if (TfrmPDFPreview* page = PreviewPage())
            page->ZoomOut();
        return true;
    case PM_MOVEGUIDEONLY:
        PMMoveGuideOnly(WParam);
        return true;
    default:
        return TfrmPreviewHost::HandleWindowMessage(Message, WParam, LParam);
    }
}
