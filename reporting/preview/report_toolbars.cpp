/*
 * Builds the preview and report-option tool bars and turns their clicks into window messages. Each
 * derived constructor makes its bars through AddToolbar and AddButton, which record them in
 * m_bars. BuildToolbarList later hands the live ones to the base's FToolbarList, and that step
 * also decides who frees them. The targets are looked up at the click, so the bars hold no pointer
 * to a particular preview.
 */
#include "reporting/preview/report_toolbars.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/window_messages.h"
#include "reporting/preview/preview_texts.h"

TfrmPreviewToolbarBase::TfrmPreviewToolbarBase(QObject* mainWindow) : TfrmCustomToolbar(mainWindow)
{ }

TfrmPreviewToolbarBase::~TfrmPreviewToolbarBase()
{
    // Bars never listed yet are not freed by the base.
    for (const QPointer<QToolBar>& bar : m_bars) {
        // A bar already in FToolbarList is left to the base, since deleting it here too would free
        // it twice. The QPointer is null for a bar that went down with a parent widget.
        if (bar && !FToolbarList.contains(bar)) {
            bar->setParent(nullptr);
            delete bar.data();
        }
    }
}

QToolBar* TfrmPreviewToolbarBase::AddToolbar(const QString& name)
{
    auto* bar = new QToolBar();
    bar->setObjectName(name);
    bar->setIconSize(QSize(32, 32));
    bar->setFixedHeight(37);
    // The bar has no parent yet, so this list is what keeps it from leaking until it is listed or
    // docked.
    m_bars << bar;
    return bar;
}

QToolButton* TfrmPreviewToolbarBase::AddButton(QToolBar* bar, const QString& name, const QString& caption,
                                               const QString& hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setMinimumWidth(36);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setText(caption);
    button->setToolTip(hint);
    bar->addWidget(button);
    return button;
}

QToolButton* TfrmPreviewToolbarBase::ButtonNamed(const QString& name) const
{
    for (const QPointer<QToolBar>& bar : m_bars) {
        // The bars are searched in the order they were added and the first match wins; a destroyed
        // bar is skipped.
        if (QToolButton* button = bar ? bar->findChild<QToolButton*>(name) : nullptr)
            return button;
    }
    return nullptr;
}

QWidget* TfrmPreviewToolbarBase::ActiveChildWindow() const
{
    auto* main = qobject_cast<QWidget*>(FMainWindow.data());
    auto* area = main ? main->findChild<QMdiArea*>() : nullptr;
    QMdiSubWindow* frame = area ? area->activeSubWindow() : nullptr;
    // QMdiArea reports no active window while the focus is outside it. The stacking order ends
    // with the topmost window, so the last entry is the one the user sees in front.
    if (!frame && area && !area->subWindowList().isEmpty())
        frame = area->subWindowList(QMdiArea::StackingOrder).constLast();
    // Messages are meant for the form inside, not for the MDI frame around it.
    return frame ? frame->widget() : nullptr;
}

void TfrmPreviewToolbarBase::BuildToolbarList()
{
    // Starting from an empty list lets this run again without listing a bar twice.
    FToolbarList.clear();
    for (const QPointer<QToolBar>& bar : m_bars) {
        if (!bar)
            continue;
        bar->adjustSize();
        bar->hide();
        FToolbarList << bar;
    }
}

TfrmToolBarPreview::TfrmToolBarPreview(QObject* mainWindow) : TfrmPreviewToolbarBase(mainWindow)
{
    tlbPreview = AddToolbar(QStringLiteral("tlbPreview"));
    QToolButton* input =
        AddButton(tlbPreview, QStringLiteral("tbInput"), PreviewTexts::kReturnToInput, PreviewTexts::kReturnToInput);
    connect(input, &QToolButton::clicked, this, [this] { PostWindowMessage(FMainWindow, PM_DATAENTRY); });
    tlbZoom = AddToolbar(QStringLiteral("tlbZoom"));
    QToolButton* in = AddButton(tlbZoom, QStringLiteral("tbZoomIn"), PreviewTexts::kZoomIn, PreviewTexts::kZoomIn);
    QToolButton* out = AddButton(tlbZoom, QStringLiteral("tbZoomOut"), PreviewTexts::kZoomOut, PreviewTexts::kZoomOut);
    // The child window is asked for at each click, so zooming follows the user from one preview to
    // another.
    connect(in, &QToolButton::clicked, this, [this] { SendWindowMessage(ActiveChildWindow(), PM_ZOOMIN); });
    connect(out, &QToolButton::clicked, this, [this] { SendWindowMessage(ActiveChildWindow(), PM_ZOOMOUT); });
}

TfrmToolBarStressPreview::TfrmToolBarStressPreview(QObject* mainWindow) : TfrmPreviewToolbarBase(mainWindow)
{
    tlbGridPreview = AddToolbar(QStringLiteral("tlbGridPreview"));
    tlbGridPreview->addSeparator();
    QToolButton* preview =
        AddButton(tlbGridPreview, QStringLiteral("tbPreview"), PreviewTexts::kPreview, PreviewTexts::kPreview);
    QToolButton* input = AddButton(tlbGridPreview, QStringLiteral("tbGridPreview"), PreviewTexts::kReturnToInput,
                                   PreviewTexts::kReturnToInput);
    // Carries 1 where the report options bar sends 0 with the same message; the receiver tells the
    // two kinds of preview apart by this value.
    connect(preview, &QToolButton::clicked, this, [this] { PostWindowMessage(FMainWindow, DEM_PREVIEW, 1); });
    connect(input, &QToolButton::clicked, this, [this] { PostWindowMessage(FMainWindow, PM_DATAENTRY); });
}

TfrmToolbarReportOptions::TfrmToolbarReportOptions(QObject* mainWindow) : TfrmPreviewToolbarBase(mainWindow)
{
    FCaption = PreviewTexts::kReportOptionsToolbarCaption;
    tlbReportOptions = AddToolbar(QStringLiteral("tlbReportOptions"));
    tlbReportOptions->addSeparator();
    QToolButton* preview =
        AddButton(tlbReportOptions, QStringLiteral("tbPreview"), PreviewTexts::kPreview, PreviewTexts::kPreview);
    // Sent directly and not posted, unlike the other Preview button, so the main window handles it
    // before the click returns.
    connect(preview, &QToolButton::clicked, this, [this] { SendWindowMessage(FMainWindow, DEM_PREVIEW, 0); });
}
