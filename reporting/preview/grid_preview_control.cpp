/*
 * Hosts one live page: whatever guide index is asked for, child form 0 is made, and the guide
 * starts empty for the report kind to fill. Both View actions start disabled until the derived
 * class enables them.
 */
#include "reporting/preview/grid_preview_control.h"

#include "dataentry/data_entry_child.h"
#include "dataentry/guide_list.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/report_toolbars.h"

TfrmGridPreviewControl::TfrmGridPreviewControl(QWidget* AOwner, int iMainHeight, int iMainWidth)
    : TfrmPreviewHost(AOwner, iMainHeight, iMainWidth)
{
    acViewOutputGuide->setEnabled(false);
    acViewCalc->setEnabled(false);
}

TfrmGridPreviewControl::~TfrmGridPreviewControl() = default;

HostPage* TfrmGridPreviewControl::GetChildForm(int)
{
    return Logic().CreateChildForm(0);
}

void TfrmGridPreviewControl::CreateGuideClass()
{
    Logic().SetGuideList(std::make_unique<TInputGuideList>(Logic().GuideType(), QString()));
}

void TfrmGridPreviewControl::FocusPage(HostPage* Page)
{
    TfrmCustomControl::FocusPage(Page);
    auto* page = dynamic_cast<TfrmDataEntryChild*>(Page);
    if (!page)
        return;
    // Focus moves on to the page's main control if it has one and the page is visible.
    if (QWidget* main = page->GetMainControl(); main && page->isVisible())
        main->setFocus();
}

std::unique_ptr<TfrmCustomToolbar> TfrmGridPreviewControl::CreateToolbarForm()
{
    return std::make_unique<TfrmToolBarStressPreview>(MainWindow());
}

void TfrmGridPreviewControl::AfterShow()
{
    // The base call runs first, so the closing message comes after it; the stored setting is left
    // unchanged.
    TfrmPreviewHost::AfterShow();
    if (ShowOutputGuide())
        SendWindowMessage(this, WM_SHOWGUIDE, 0);
}
