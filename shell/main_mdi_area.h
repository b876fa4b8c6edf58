// The main window's area for child windows.  Child windows keep the place
// and size their owners give them: the user cannot tile, cascade or
// arrange them, nor cycle through them with Ctrl+Tab, which would move a
// report window out from under its host.  Ctrl+W stays the main window's
// Close command while child windows are open (a child window's own menu
// would claim it too, and a key claimed twice does nothing).
#pragma once

#include <QMdiArea>

class MainMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit MainMdiArea(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};
