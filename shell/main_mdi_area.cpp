/*
 * Changes two habits of QMdiArea through its event hooks. One hook stops certain key events before
 * the base class can act on them; the other edits a child window's system menu once the child is
 * polished. Other events go on to the base class.
 */
#include "shell/main_mdi_area.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>

MainMdiArea::MainMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setActivationOrder(QMdiArea::CreationOrder);
}

bool MainMdiArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt reports Shift+Tab as Key_Backtab, so both keys are tested to catch cycling in either
        // direction.
        const bool cycling = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The area is compared separately because isAncestorOf is false for a widget and itself.
        if (cycling && widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return QMdiArea::eventFilter(watched, event);
}

bool MainMdiArea::viewportEvent(QEvent* event)
{
    // Polished, as a child window is only a widget yet when it is added.
    if (event->type() == QEvent::ChildPolished) {
        auto* child = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child());
        if (child && child->systemMenu()) {
            for (QAction* action : child->systemMenu()->actions()) {
                // Only Ctrl+W is taken out; an action's other shortcuts stay, and an action
                // without Ctrl+W is left untouched.
                QList<QKeySequence> keys = action->shortcuts();
                if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                    action->setShortcuts(keys);
            }
        }
    }
    return QMdiArea::viewportEvent(event);
}
