/*
 * Builds the tool bars of a data-entry window and makes their buttons run that window's actions.
 * GetToolbarList calls the virtual BuildToolbarList, which refills FToolbarList, and then hands
 * out the bars that still exist. The detail form creates its bar and empty buttons in the
 * constructor; the buttons get their text and behaviour only when AttachButtonActions matches
 * actions to them by object name. Bars are held through QPointer because a window they are docked
 * in may delete them first.
 */
#include "dataentry/custom_toolbar.h"

#include "dataentry/data_entry_texts.h"
#include "platform/ui/window_messages.h"

TfrmCustomToolbar::TfrmCustomToolbar(QObject* mainWindow)
    : FMainWindow(mainWindow), FCaption(DataEntryTexts::kCustomToolbarCaption), pmPreview(new QMenu())
{
    QAction* options = pmPreview->addAction(DataEntryTexts::kPreviewOptions);
    // FMainWindow is read when the menu entry is chosen, not when it is connected. With the form
    // as context object, the connection ends when the form is destroyed.
    connect(options, &QAction::triggered, this, [this] { SendWindowMessage(FMainWindow, DEM_PREVIEWOPTIONS); });
}

TfrmCustomToolbar::~TfrmCustomToolbar()
{
    // The bars are the form's wherever they are docked now.
    for (const QPointer<QToolBar>& bar : FToolbarList) {
        // A bar deleted along with the window it was docked in has turned this pointer null, so it
        // is not deleted a second time.
        if (bar) {
            bar->setParent(nullptr);
            delete bar.data();
        }
    }
    delete pmPreview;
}

QList<QToolBar*> TfrmCustomToolbar::GetToolbarList()
{
    BuildToolbarList();
    QList<QToolBar*> bars;
    for (const QPointer<QToolBar>& bar : FToolbarList) {
        if (bar)
            bars << bar.data();
    }
    return bars;
}

TfrmToolBarDtlStd::TfrmToolBarDtlStd(QObject* mainWindow) : TfrmCustomToolbar(mainWindow)
{
    FCaption = DataEntryTexts::kDetailToolbarCaption;
    m_toolBar = new QToolBar();
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setFixedHeight(37);
    // Buttons appear in this order from left to right; an entry without a name becomes a
    // separator.
    const QStringList layout = {QStringLiteral("tbCut"),
                                QStringLiteral("tbCopy"),
                                QStringLiteral("tbPaste"),
                                QString(),
                                QStringLiteral("tbRepeat"),
                                QString(),
                                QStringLiteral("tbUndo"),
                                QString(),
                                QStringLiteral("tbInsertRow"),
                                QStringLiteral("tbDeleteRow"),
                                QString(),
                                QStringLiteral("tbCalc"),
                                QString(),
                                QStringLiteral("tbDeleteAll"),
                                QString(),
                                QStringLiteral("tbHelp")};
    for (const QString& name : layout) {
        if (name.isEmpty()) {
            m_toolBar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(m_toolBar);
        // ButtonNamed finds the button by this object name, so a name changed here must change in
        // the bindings of AttachButtonActions too, or the button stays unbound.
        button->setObjectName(name);
        button->setMinimumWidth(36);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_toolBar->addWidget(button);
    }
}

TfrmToolBarDtlStd::~TfrmToolBarDtlStd() = default;

QToolButton* TfrmToolBarDtlStd::ButtonNamed(const QString& name) const
{
    return m_toolBar ? m_toolBar->findChild<QToolButton*>(name) : nullptr;
}

// Clearing first keeps repeated calls from listing the same bar twice. Each call also hides the
// bar, even one that is already docked.
void TfrmToolBarDtlStd::BuildToolbarList()
{
    FToolbarList.clear();
    if (!m_toolBar)
        return;
    m_toolBar->adjustSize();
    m_toolBar->hide();
    FToolbarList << m_toolBar;
}

void TfrmToolBarDtlStd::AttachButtonActions(const QList<QAction*>& ActionList)
{
    static const QList<QPair<QString, QString>> bindings = {
        {QStringLiteral("acEditCut"), QStringLiteral("tbCut")},
        {QStringLiteral("acEditCopy"), QStringLiteral("tbCopy")},
        {QStringLiteral("acEditPaste"), QStringLiteral("tbPaste")},
        {QStringLiteral("acEditUndo"), QStringLiteral("tbUndo")},
        {QStringLiteral("acDeleteAll"), QStringLiteral("tbDeleteAll")},
        {QStringLiteral("acDeleteRow"), QStringLiteral("tbDeleteRow")},
        {QStringLiteral("acInsertRow"), QStringLiteral("tbInsertRow")},
        {QStringLiteral("acRepeat"), QStringLiteral("tbRepeat")},
        {QStringLiteral("acCalc"), QStringLiteral("tbCalc")},
        {QStringLiteral("acHelp"), QStringLiteral("tbHelp")},
    };
    for (QAction* action : ActionList) {
        for (const auto& [actionName, buttonName] : bindings) {
            if (action->objectName() == actionName) {
                // An action named acEditCut finds the pair with tbCut, and that button then takes
                // over its text, enabled state and trigger. Actions without a pair are passed
                // over; when two share a name, the later one wins. The list must hold no null
                // entries, since each action is dereferenced.
                if (QToolButton* button = ButtonNamed(buttonName))
                    button->setDefaultAction(action);
            }
        }
    }
}
