/*
 * Gives both previews their View menu and moves the guide to a remembered position. Switching the
 * guide runs through messages: the menu command inverts the setting and sends WM_SHOWGUIDE, while
 * an incoming WM_SYNCVIEWMENUSHOWGUIDE brings the check mark into line. The setting, not the check
 * mark, is what the command inverts.
 */
#include "reporting/preview/preview_host.h"

#include <QAction>
#include <QPushButton>

#include "core/orsel_program_settings.h"
#include "platform/ui/window_messages.h"
#include "reporting/preview/preview_texts.h"

TfrmPreviewHost::TfrmPreviewHost(QWidget* AOwner, int iMainHeight, int iMainWidth)
    : TfrmCustomControl(AOwner, iMainHeight, iMainWidth)
{
    setWindowTitle(PreviewTexts::kHostCaption);
    // A result has no alternatives to step through.
    for (const char* name : {"btnPrevYr", "btnNextYr"}) {
        // The buttons are looked up by object name among the children; one that is not found is
        // skipped.
        if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
            button->setVisible(false);
    }
    acViewOutputGuide = new QAction(PreviewTexts::kOutputGuide, this);
    acViewOutputGuide->setObjectName(QStringLiteral("acViewOutputGuide"));
    acViewOutputGuide->setCheckable(true);
    acViewOutputGuide->setChecked(ShowOutputGuide());
    acViewCalc = new QAction(PreviewTexts::kCalculator, this);
    acViewCalc->setObjectName(QStringLiteral("acViewCalc"));
    // The first sequence is the primary one and stays empty; the equals key works as the
    // alternate.
    acViewCalc->setShortcuts({QKeySequence(), QKeySequence(Qt::Key_Equal)});
    for (QAction* action : {acViewOutputGuide, acViewCalc}) {
        // The shortcut answers only while the focus is in this window or its children, and for
        // that the action must also be added to the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // The action's own check flips before the handler; the handler decides.
    connect(acViewOutputGuide, &QAction::triggered, this, [this] { acViewOutputGuideExecute(); });
    connect(acViewCalc, &QAction::triggered, this, [this] { acViewCalcExecute(); });
    // The menu has no parent and is owned by mnuView; the actions belong to the window, so the
    // menu does not delete them.
    mnuView = std::make_unique<QMenu>(PreviewTexts::kMnuView);
    mnuView->addAction(acViewOutputGuide);
    mnuView->addSeparator();
    mnuView->addAction(acViewCalc);
}

TfrmPreviewHost::~TfrmPreviewHost() = default;

bool TfrmPreviewHost::ShowOutputGuide()
{
    return CurrentProgramSettings && CurrentProgramSettings->ShowOutputGuide;
}

bool TfrmPreviewHost::SetPreviewFormNumber(int iPosition)
{
    const int buttons = Logic().ButtonCount();
    // With 5 buttons, positions 1 to 4 are accepted; 0 is refused and nothing moves.
    if (iPosition <= 0 || iPosition >= buttons)
        return false;
    // A page that refuses to be left would keep the guide where it is; the
    // count keeps that from looping.
    for (int tries = 0; tries < buttons && CurrentFormNumber() != iPosition; ++tries)
        MoveToFormInGuide(iPosition);
    return true;
}

void TfrmPreviewHost::acViewOutputGuideExecute()
{
    const bool show = !ShowOutputGuide();
    if (CurrentProgramSettings) {
        // The value in memory changes at once for ShowOutputGuide, and the same choice is stored
        // as 1 or 0.
        CurrentProgramSettings->ShowOutputGuide = show;
        CurrentProgramSettings->SetLocalSettingAsInteger(QStringLiteral("ShowOutputGuide"), show ? 1 : 0);
    }
    SendWindowMessage(this, WM_SHOWGUIDE, show ? 1 : 0);
}

void TfrmPreviewHost::acViewCalcExecute()
{
    SendToMainWindow(DEM_CALCULATOR);
}

bool TfrmPreviewHost::HandleWindowMessage(int Message, qintptr WParam, qintptr LParam)
{
    // Values other than 0 and 1 leave the check as it is, yet the message counts as handled.
    // setChecked does not emit triggered, so the menu command is not started from here.
    if (Message == WM_SYNCVIEWMENUSHOWGUIDE) {
        if (WParam == 0)
            acViewOutputGuide->setChecked(false);
        else if (WParam == 1)
            acViewOutputGuide->setChecked(true);
        return true;
    }
    return TfrmCustomControl::HandleWindowMessage(Message, WParam, LParam);
}
