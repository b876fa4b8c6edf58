/*
 * Draws the host window and passes what the user does to a HostController, which works back on the
 * window through the HostView methods. Clicks, page keys and window messages end in FLogic; pages
 * are made, shown, sized and released here, inside pnlPages. The guide widget is rebuilt from the
 * controller's categories and buttons, so the controller holds the true state. Closing runs
 * through closeEvent(), where FClosed marks a host that has finished closing and FClosingAsOther
 * one that is being closed by another host.
 */
#include "dataentry/custom_control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <algorithm>

#include "core/orsel_program_settings.h"
#include "core/please_wait_form.h"
#include "dataentry/close_data_entry.h"
#include "dataentry/data_entry_child.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/grid_styles.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/category_buttons.h"
#include "platform/ui/window_messages.h"
#include "ui_custom_control.h"

namespace {
constexpr int kGuideWidth = 150;
} // namespace

// The widget gets no parent; AOwner is only kept as a guarded pointer that turns null when the
// main window is destroyed.
TfrmCustomControl::TfrmCustomControl(QWidget* AOwner, int iMainHeight, int iMainWidth)
    : QWidget(nullptr),
      ui(std::make_unique<Ui::TfrmCustomControl>()),
      FMainWindow(AOwner),
      FiMainAppHeight(iMainHeight),
      FiMainAppWidth(iMainWidth)
{
    FLogic = std::make_unique<HostController>(*this);
    ui->setupUi(this);
    // An accepted close also deletes the host, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorFromBGR(16775927));
    setPalette(back);
    ui->cbGuide->setAutoFillBackground(true);
    QPalette white = ui->cbGuide->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    ui->cbGuide->setPalette(white);
    ui->pnlBtm->setAutoFillBackground(false);
    ui->btnPrevYr->setVisible(true);
    ui->btnNextYr->setVisible(true);
    ui->btnReturn->setVisible(false);
    ui->pnlPages->installEventFilter(this);
    // The guide may shrink to width 0, which is how a hidden guide is represented; see
    // GuideVisible(). The page side can't collapse and takes the extra width when the window
    // grows.
    ui->Splitter1->setCollapsible(0, true);
    ui->Splitter1->setCollapsible(1, false);
    ui->Splitter1->setStretchFactor(1, 1);
    if (iMainHeight > 0 && iMainWidth > 0)
        resize(iMainWidth - 5, iMainHeight - 5);
    FiSBOrigHorz = 0;
    FiSBOrigVert = 0;
    // Filtering the whole application catches Page Up and Page Down whichever child has the focus.
    // It also means eventFilter() sees events of unrelated widgets and must check the receiver.
    qApp->installEventFilter(this);

    connect(ui->btnNext, &QPushButton::clicked, this, [this] { FLogic->MoveNext(); });
    connect(ui->btnPrev, &QPushButton::clicked, this, [this] { FLogic->MovePrev(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseHost(); });
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { SendToMainWindow(FLogic->ReturnButtonMessage()); });
    connect(ui->cbGuide, &CategoryButtons::buttonClicked, this, [this](int category, int button) {
        FLogic->GuideClick(ui->cbGuide->ButtonData(category, button).toInt());
    });
    // The controller stores the expanded state, so a click sends it the opposite of what the guide
    // shows now.
    connect(ui->cbGuide, &CategoryButtons::categoryClicked, this,
            [this](int category) { FLogic->SetCategoryExpanded(category, !ui->cbGuide->CategoryExpanded(category)); });
    connect(ui->Splitter1, &QSplitter::splitterMoved, this, [this] {
        LockDrawing();
        if (TfrmDataEntryChild* page = ActiveChildForm())
            page->SizeForm(this);
        UnlockDrawing();
    });
}

// The filter goes first so that no event reaches a half-destroyed host. The pages are released
// while the widgets and this class's HostView methods still exist.
TfrmCustomControl::~TfrmCustomControl()
{
    qApp->removeEventFilter(this);
    FLogic->ReleaseAllPages();
    FToolbarForm.reset();
}

// ---- widgets

CategoryButtons* TfrmCustomControl::GuideButtons() const
{
    return ui->cbGuide;
}
QPushButton* TfrmCustomControl::NextButton() const
{
    return ui->btnNext;
}
QPushButton* TfrmCustomControl::PrevButton() const
{
    return ui->btnPrev;
}
QPushButton* TfrmCustomControl::CloseButton() const
{
    return ui->btnClose;
}
QPushButton* TfrmCustomControl::ReturnButton() const
{
    return ui->btnReturn;
}
QLabel* TfrmCustomControl::HeaderLabel() const
{
    return ui->lblHeader;
}
QLabel* TfrmCustomControl::PageLabel() const
{
    return ui->lblPage;
}
QWidget* TfrmCustomControl::PageArea() const
{
    return ui->pnlPages;
}

// Gives nullptr for a null page and for a page that isn't a TfrmDataEntryChild, so callers must
// test the result.
TfrmDataEntryChild* TfrmCustomControl::PageWidget(HostPage* Page)
{
    return dynamic_cast<TfrmDataEntryChild*>(Page);
}

TfrmDataEntryChild* TfrmCustomControl::ActiveChildForm() const
{
    return PageWidget(FLogic->ActiveChildForm());
}

int TfrmCustomControl::AddCategory(const QString& sCaption, const QColor& Color, const QColor& GradientColor)
{
    return FLogic->AddCategory(sCaption, Color, GradientColor);
}

QList<QToolBar*> TfrmCustomControl::GetToolbarList()
{
    // Made on first request: the concrete host names the form.
    if (!FToolbarFormMade) {
        // Set before the call and apart from the pointer, so a host that has no tool bar form is
        // not asked again each time.
        FToolbarFormMade = true;
        FToolbarForm = CreateToolbarForm();
    }
    FToolbarList.clear();
    if (FToolbarForm) {
        FToolbarList = FToolbarForm->GetToolbarList();
        // Bound on each call, so the buttons follow the action list as it is now.
        FToolbarForm->AttachButtonActions(GetActionList());
    }
    return FToolbarList;
}

void TfrmCustomControl::SetModified(QObject*)
{
    FLogic->MarkModified();
}

int TfrmCustomControl::GuideWidth() const
{
    // Wide enough that no caption of the guide is shortened (room for a
    // scroll bar included), never narrower than the usual guide and never
    // more than a third of the window, which the pages need.
    const CategoryButtons* guide = ui->cbGuide;
    const int wanted = guide->ContentWidth() + guide->verticalScrollBar()->sizeHint().width() + 2 * guide->frameWidth();
    // In a window 1200 wide the limit is 400: a wanted 430 gives 400 and a wanted 120 gives 150.
    // In one 300 wide a third is only 100, so the upper limit is raised to 150 to keep it from
    // falling below the lower one, which std::clamp requires.
    return std::clamp(wanted, kGuideWidth, std::max(kGuideWidth, width() / 3));
}

bool TfrmCustomControl::GuideVisible() const
{
    const QList<int> sizes = ui->Splitter1->sizes();
    return !sizes.isEmpty() && sizes.first() > 0;
}

void TfrmCustomControl::CloseHost()
{
    // Inside the child area the frame must be closed, not just its content. The frame asks the
    // host in turn, so closeEvent() decides either way.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

// ---- HostView: pages

HostPage* TfrmCustomControl::CreatePage(TFormClass FormClass, const QString& RecGuid)
{
    if (!FormClass)
        return nullptr;
    QWidget* made = FormClass->Create(this);
    auto* page = qobject_cast<TfrmDataEntryChild*>(made);
    if (!page) {
        delete made;
        return nullptr;
    }
    page->hide();
    page->setFont(font());
    // Drops the scroll range that the previous page may have set; ApplyPageScrollRanges() sets the
    // new one.
    ui->pnlPages->setMinimumSize(FiSBOrigHorz, FiSBOrigVert);
    page->SetUniqueID(RecGuid);
    page->SetMessageSink(FMessages);
    // Changes in the page come back through the virtual SetModified(), so a derived host can step
    // in.
    page->InitFormWithParent(this, ui->pnlPages, [this](QObject* sender) { SetModified(sender); });
    if (GetReadOnly())
        page->SetAllReadOnly();
    page->hide();
    return page;
}

// Deletes the page at once, not through the event loop, so the caller's pointer is invalid on
// return.
void TfrmCustomControl::ReleasePage(HostPage* Page)
{
    if (TfrmDataEntryChild* page = PageWidget(Page)) {
        page->hide();
        page->setParent(nullptr);
        delete page;
    }
}

void TfrmCustomControl::ShowPage(HostPage* Page)
{
    if (TfrmDataEntryChild* page = PageWidget(Page)) {
        page->show();
        page->raise();
        page->SizeForm(this);
    }
}

void TfrmCustomControl::HidePage(HostPage* Page)
{
    if (TfrmDataEntryChild* page = PageWidget(Page))
        page->hide();
}

void TfrmCustomControl::FocusPage(HostPage* Page)
{
    TfrmDataEntryChild* page = PageWidget(Page);
    if (page && isVisible() && page->isVisible())
        page->setFocus();
}

void TfrmCustomControl::ApplyPageScrollRanges(HostPage* Page)
{
    TfrmDataEntryChild* page = PageWidget(Page);
    if (!page)
        return;
    // A range of -1 means the page sets none and the window's original value, 0, applies. A page
    // with -1 across and 900 down gives a minimum size of 0 by 900.
    const int horz = page->HorzRange() == -1 ? FiSBOrigHorz : page->HorzRange();
    const int vert = page->VertRange() == -1 ? FiSBOrigVert : page->VertRange();
    ui->pnlPages->setMinimumSize(horz, vert);
}

// ---- HostView: the window

void TfrmCustomControl::GuideChanged()
{
    CategoryButtons* guide = ui->cbGuide;
    guide->ClearCategories();
    guide->SetButtonColors(GetGuideHotButtonColor(), GetGuideSelectedButtonColor());
    const auto& categories = FLogic->Categories();
    for (int c = 0; c < int(categories.size()); ++c) {
        guide->AddCategory(categories[size_t(c)].Caption, categories[size_t(c)].Color,
                           categories[size_t(c)].GradientColor, Qt::black);
        for (int position : FLogic->CategoryButtons(c))
            guide->AddButton(c, FLogic->Button(position)->Caption, QString(), position);
    }
    // A shown guide widens for captions it would have to shorten.
    const QList<int> sizes = ui->Splitter1->sizes();
    // With sizes 150 and 850 and a wanted width of 220, the split becomes 220 and 780. A hidden
    // guide has size 0 and stays hidden.
    if (sizes.size() == 2 && sizes[0] > 0 && sizes[0] < GuideWidth()) {
        const int total = sizes[0] + sizes[1];
        ui->Splitter1->setSizes({GuideWidth(), qMax(0, total - GuideWidth())});
    }
    // Clearing the categories lost their expanded state and the selection, so both are applied
    // again.
    GuideSelectionChanged();
}

void TfrmCustomControl::GuideSelectionChanged()
{
    CategoryButtons* guide = ui->cbGuide;
    const auto& categories = FLogic->Categories();
    // Bounded by both counts, so a guide that holds fewer categories than the controller is not
    // indexed past its end.
    for (int c = 0; c < int(categories.size()) && c < guide->CategoryCount(); ++c)
        guide->SetCategoryExpanded(c, categories[size_t(c)].Expanded);
    const int selected = FLogic->SelectedButton();
    const GuideButton* button = FLogic->Button(selected);
    if (!button) {
        guide->SetSelected(-1, -1);
        return;
    }
    // Turns the position in the whole guide into an index within the category: if the category
    // holds positions 4, 7 and 9, position 7 becomes index 1.
    const int inCategory = FLogic->CategoryButtons(button->Category).indexOf(selected);
    guide->SetSelected(button->Category, inCategory);
    guide->EnsureButtonVisible(button->Category, inCategory);
}

void TfrmCustomControl::SetNavigation(bool NextEnabled, bool PrevEnabled)
{
    ui->btnNext->setEnabled(NextEnabled);
    ui->btnPrev->setEnabled(PrevEnabled);
}

void TfrmCustomControl::SetPageTitles(const QString& Counter, const QString& Header)
{
    QFont larger = font();
    // pointSize() is -1 for a font sized in pixels; the lower limit of 1 keeps the result valid. A
    // 9 point font gives 11.
    larger.setPointSize(qMax(1, font().pointSize()) + 2);
    ui->lblPage->setFont(larger);
    ui->lblPage->setText(Counter);
    // A null header leaves the old one standing, while an empty but non-null string clears it.
    if (!Header.isNull()) {
        ui->lblHeader->setFont(larger);
        ui->lblHeader->setText(Header);
    }
    ui->pnlTop->update();
}

void TfrmCustomControl::SetReturnButton(const QString& Caption)
{
    ui->btnReturn->setText(Caption);
    const int wanted = ui->btnReturn->fontMetrics().horizontalAdvance(Caption) + 20;
    // The button only widens; a shorter caption later keeps the larger minimum width.
    if (wanted > ui->btnReturn->width())
        ui->btnReturn->setMinimumWidth(wanted);
    ui->btnReturn->show();
}

// True when the active window is a data entry page shown as a window of its own, other than the
// page in the main area.
bool TfrmCustomControl::DetailWindowActive() const
{
    QWidget* active = QApplication::activeWindow();
    auto* page = qobject_cast<TfrmDataEntryChild*>(active);
    return page && page != ActiveChildForm() && page->isWindow();
}

// Calls nest, and only the outermost pair touches the main window: depth 0 to 1 stops its updates
// and 1 to 0 resumes them. Each lock therefore needs its unlock, or the main window stays frozen.
void TfrmCustomControl::LockDrawing()
{
    if (FLockDepth++ == 0 && FMainWindow)
        FMainWindow->setUpdatesEnabled(false);
}

void TfrmCustomControl::UnlockDrawing()
{
    // An unlock without a lock is ignored, so the depth can't go negative.
    if (FLockDepth > 0 && --FLockDepth == 0 && FMainWindow)
        FMainWindow->setUpdatesEnabled(true);
}

void TfrmCustomControl::ProcessPendingMessages()
{
    // Clicks and keys stay queued, so the user can't start another action in the middle of the
    // current one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmCustomControl::ShowPleaseWait()
{
    ::ShowPleaseWait();
}

void TfrmCustomControl::HidePleaseWait()
{
    ::HidePleaseWait(false);
}

void TfrmCustomControl::ResizeHost()
{
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : nullptr;
    if (frame && FiMainAppHeight > 0 && FiMainAppWidth > 0) {
        // A maximized or minimized frame must return to normal before it can take the given
        // geometry. A host outside a child area skips this step.
        frame->showNormal();
        frame->setGeometry(0, 0, FiMainAppWidth - 5, FiMainAppHeight - 5);
    }
    if (GuideVisible()) {
        const int total = ui->Splitter1->width();
        ui->Splitter1->setSizes({GuideWidth(), qMax(0, total - GuideWidth())});
    }
    if (TfrmDataEntryChild* page = ActiveChildForm())
        page->SizeForm(this);
}

qintptr TfrmCustomControl::SendToMainWindow(int Message, qintptr WParam, qintptr LParam)
{
    return SendWindowMessage(FMainWindow, Message, WParam, LParam);
}

void TfrmCustomControl::PostToMainWindow(int Message, qintptr WParam, qintptr LParam)
{
    PostWindowMessage(FMainWindow, Message, WParam, LParam);
}

// A runner set by SetCloseDialogRunner() answers without showing anything. Otherwise the dialog is
// centred on the main window, or on the host when that is gone.
TCloseDEAction TfrmCustomControl::RunCloseDialog()
{
    if (FCloseDialog)
        return FCloseDialog();
    TfrmCloseDataEntry dialog(FMainWindow ? FMainWindow.data() : this);
    dialog.setFont(font());
    return dialog.Execute();
}

MessageSink& TfrmCustomControl::Messages()
{
    // One screen sink serves the hosts that have no sink of their own and lives until the program
    // ends, so the returned reference stays valid.
    static WidgetMessageSink screen;
    return FMessages ? *FMessages : screen;
}

// Goes through a window message, so the work is done in HandleWindowMessage(), which derived hosts
// can override.
void TfrmCustomControl::PerformShowGuide(int Show)
{
    SendWindowMessage(this, WM_SHOWGUIDE, Show);
}

bool TfrmCustomControl::AutoSaveEnabled() const
{
    return CurrentProgramSettings && CurrentProgramSettings->AutoSaveEnabled;
}

bool TfrmCustomControl::ShowInputGuide() const
{
    return CurrentProgramSettings && CurrentProgramSettings->ShowInputGuide;
}

// ---- messages, keys, closing

bool TfrmCustomControl::HandleWindowMessage(int Message, qintptr WParam, qintptr LParam)
{
    switch (Message) {
    case WM_SHOWGUIDE: {
        const int guideWidth = GuideWidth();
        // At least one pixel more than the guide, so the page side gets a positive size even if
        // the splitter is still narrower than that.
        const int total = qMax(ui->Splitter1->width(), guideWidth + 1);
        ui->Splitter1->setSizes(WParam != 0 ? QList<int>{guideWidth, total - guideWidth} : QList<int>{0, total});
        if (TfrmDataEntryChild* page = ActiveChildForm())
            page->SizeForm(this);
        // Sent to this window itself: it comes back into HandleWindowMessage() and, having no case
        // here, goes on to the controller.
        SendWindowMessage(this, WM_SYNCVIEWMENUSHOWGUIDE, WParam != 0 ? 1 : 0);
        GuideShown(WParam != 0);
        return true;
    }
    case DEM_MODIFIED:
        SetModified(nullptr);
        return true;
    case WM_CLOSE:
        // A host with a jump return message does not close on WM_CLOSE; it posts that message to
        // the main window instead.
        if (FLogic->JumpReturnMessage() == 0)
            CloseHost();
        else
            PostToMainWindow(FLogic->JumpReturnMessage());
        return true;
    default:
        return FLogic->HandleMessage(Message, WParam, LParam);
    }
}

bool TfrmCustomControl::event(QEvent* event)
{
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        // An unhandled message falls through to QWidget, so returning false from
        // HandleWindowMessage() is the way to pass it on.
        if (HandleWindowMessage(message->Message(), message->WParam(), message->LParam()))
            return true;
    }
    return QWidget::event(event);
}

// Serves three watched objects: the page area, the application and the frame. Only a page key that
// was used returns true and stops there; other events go on to their receiver.
bool TfrmCustomControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->pnlPages && event->type() == QEvent::Resize) {
        // The resize a hidden host receives as it is shown comes before its
        // pages count as visible: a page not hidden itself is sized then.
        if (TfrmDataEntryChild* page = ActiveChildForm(); page && !page->isHidden())
            page->SizeForm(this);
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Shift, Ctrl and Alt count, so the page keys of the numeric keypad work too.
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        // Limits the keys to this host's own widgets; dialogs and other hosts keep theirs.
        if (widget && plain && (widget == this || isAncestorOf(widget))) {
            if (key->key() == Qt::Key_PageDown) {
                FLogic->MoveNext();
                return true;
            }
            if (key->key() == Qt::Key_PageUp) {
                FLogic->MovePrev();
                return true;
            }
        }
    }
    if (event->type() == QEvent::Move && watched == parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The host always sits in the top-left corner of the child area.
        if (parentWidget()->pos() != QPoint(0, 0))
            parentWidget()->move(0, 0);
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCustomControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame becomes the parent only when the host is added to the child area, after the
    // constructor, so its filter is installed here. Installing it again on a later show does not
    // double it.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
}

void TfrmCustomControl::CloseOtherHosts()
{
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    // The list is a copy, so frames may leave the area while the loop runs.
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    for (int i = int(windows.size()) - 1; i >= 0; --i) {
        auto* other = qobject_cast<TfrmCustomControl*>(windows[i]->widget());
        if (!other || other == this || other->FClosed)
            continue;
        // Each other host answers its own close query, so its unsaved edits
        // are saved or dropped by its user, never lost unasked.
        other->FClosingAsOther = true;
        other->CloseHost();
        // Deletion on close is deferred to the event loop, so the pointer can still be read here.
        // A host that refused loses the flag, and a later close of its own takes the full path
        // again.
        if (!other->FClosed)
            other->FClosingAsOther = false;
    }
}

void TfrmCustomControl::closeEvent(QCloseEvent* event)
{
    // A host that has finished closing accepts any further close event without asking the user
    // twice.
    if (FClosed) {
        event->accept();
        return;
    }
    // Asked before anything is torn down, so a refusal leaves the host and its page as they were.
    if (!FLogic->CloseQuery()) {
        event->ignore();
        return;
    }
    HostPage* page = FLogic->ActiveChildForm();
    // A host that has a return item, or is closed by another host, only shuts itself: the other
    // hosts stay open and the main window's menu state is not changed.
    if (!FLogic->ReturnItem().isEmpty() || FClosingAsOther) {
        FLogic->BeforeClose();
        FLogic->CloseChildForm();
        FClosed = true;
        event->accept();
        return;
    }
    CloseOtherHosts();
    // The page can still refuse here, after the other hosts were asked to close; those that did
    // close stay closed.
    if (page && !page->CloseQueryStatus()) {
        event->ignore();
        return;
    }
    FLogic->BeforeClose();
    // Only the full path reports the menu state, since only there has the host tried to close all
    // others.
    SendToMainWindow(WM_SETMENUPROP, HostMenuState::DatabaseOpen);
    FClosed = true;
    event->accept();
}
