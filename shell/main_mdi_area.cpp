#include "shell/main_mdi_area.h"

#include <QKeyEvent>

MainMdiArea::MainMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setActivationOrder(QMdiArea::CreationOrder);
}

bool MainMdiArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool cycling = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (cycling && widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return QMdiArea::eventFilter(watched, event);
}
