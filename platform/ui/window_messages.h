// The program's private window messages: numbered from the desktop's first
// user message (1024) as the windows of the suite have always numbered them,
// so logs and tests can name a message by its number.  A message travels as
// a WindowMessageEvent whose event type is QEvent::User plus the number,
// carrying the two integer parameters and a result the handler may set:
//
//     SendWindowMessage(mainWindow, WM_SETMENUPROP, 1);   // handled now
//     PostWindowMessage(mainWindow, WM_CLOSEFILE);        // queued
//
// A receiving window picks them out in its event() override:
//
//     if (auto* message = AsWindowMessage(event)) { ... message->Message() ... }
#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

constexpr int WM_USER = 1024;
// The desktop's own close request; a window answers it in closeEvent().
constexpr int WM_CLOSE = 16;
// The desktop's own paste request: the window passes it to the control
// that has the focus.
constexpr int WM_PASTE = 0x0302;

// Data-entry framework.
constexpr int DEM_DELETERECORD = WM_USER + 500;
constexpr int DEM_INSERTRECORD = WM_USER + 501;
constexpr int DEM_SHOWDETAIL = WM_USER + 504;
constexpr int DEM_NOTES = WM_USER + 506;
constexpr int DEM_TOGGLE = WM_USER + 507;
constexpr int DEM_PATTERN = WM_USER + 508;
constexpr int DEM_DELETEALL = WM_USER + 509;
constexpr int DEM_CALCULATOR = WM_USER + 510;
constexpr int DEM_PREVIEW = WM_USER + 511;
constexpr int DEM_MODIFIED = WM_USER + 514;
constexpr int DEM_PRINT = WM_USER + 515;
constexpr int DEM_PREVIEWOPTIONS = WM_USER + 516;
constexpr int DEM_SELECTALL = WM_USER + 517;
constexpr int DEM_UNSELECTALL = WM_USER + 518;
constexpr int DEM_PCTADJUSTMENT = WM_USER + 519;
constexpr int DEM_RETURNJUMP = WM_USER + 520;
constexpr int DEM_EXPORT = WM_USER + 522;
constexpr int DEM_IMPORT = WM_USER + 523;
constexpr int WM_DIMTOOLBAR = WM_USER + 600;
constexpr int WM_LITETOOLBAR = WM_USER + 601;
constexpr int WM_SHOWGUIDE = WM_USER + 603;
constexpr int WM_SETMENUPROP = WM_USER + 605;
constexpr int WM_SYNCVIEWMENUSHOWGUIDE = WM_USER + 606;
constexpr int WM_NEXTPAGE = WM_USER + 607;
constexpr int WM_PREVPAGE = WM_USER + 608;
constexpr int WM_CLOSEFILE = WM_USER + 609;
constexpr int WM_CHECKPARAMS = WM_USER + 610;
constexpr int PM_ZOOMIN = WM_USER + 700;
constexpr int PM_ZOOMOUT = WM_USER + 701;
constexpr int PM_DATAENTRY = WM_USER + 703;
constexpr int PM_MOVEGUIDEONLY = WM_USER + 704;
constexpr int GRID_PREVIEW = WM_USER + 705;
constexpr int TM_NEXTCONTROL = WM_USER + 801;
constexpr int TM_PREVCONTROL = WM_USER + 802;
constexpr int TM_REPEATNUMBER = WM_USER + 803;
constexpr int TM_READONLYDETAIL = WM_USER + 805;
constexpr int DEM_LOANCALC = WM_USER + 903;
// The web edition's start-up progress.
constexpr int WM_INITLDPLUSINT = WM_USER + 932;
constexpr int WM_INITLDPLUSSTR = WM_USER + 933;
constexpr int WM_INITLDPLUSDETAILSTR = WM_USER + 934;

class WindowMessageEvent : public QEvent
{
public:
    WindowMessageEvent(int Message, qintptr WParam = 0, qintptr LParam = 0);

    // The event type that carries a message number.
    static QEvent::Type EventTypeFor(int Message);

    int Message() const { return m_message; }
    qintptr WParam() const { return m_wParam; }
    qintptr LParam() const { return m_lParam; }
    qintptr Result() const { return m_result; }
    void SetResult(qintptr Value) { m_result = Value; }

private:
    int m_message;
    qintptr m_wParam;
    qintptr m_lParam;
    qintptr m_result = 0;
};

// The message an event carries, or nullptr for any other event.
WindowMessageEvent* AsWindowMessage(QEvent* Event);

// Delivers the message now, on the calling thread, and answers the
// handler's result (0 when nobody handled it).
qintptr SendWindowMessage(QObject* Target, int Message, qintptr WParam = 0, qintptr LParam = 0);
// Queues the message for the receiver's event loop.
void PostWindowMessage(QObject* Target, int Message, qintptr WParam = 0, qintptr LParam = 0);
