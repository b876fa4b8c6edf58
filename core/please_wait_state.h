// The rules of the shared please-wait display, apart from its widget: long
// operations nest Show/Hide pairs, the form appears with the outermost Show
// and disappears with the matching Hide, and a forced Hide ends every level
// at once (for a dialog that must not stay hidden behind it).
//
// The widget side is reached through IPleaseWaitView, so the rules run
// without a display; ShowPleaseWait/HidePleaseWait (please_wait_form.h) use
// one instance with the real form.
#pragma once

#include <QString>

class IPleaseWaitView
{
public:
    virtual ~IPleaseWaitView() = default;
    // Creates the form on first use, gives it the main form's font size,
    // shows it without modality and repaints it.
    virtual void ShowForm() = 0;
    // Hides the form when it exists.
    virtual void HideForm() = 0;
    virtual void SetHourglassCursor() = 0;
    virtual void SetDefaultCursor() = 0;
};

class PleaseWaitState
{
public:
    // The form's caption (one blank) and its message.
    static QString Caption() { return QStringLiteral(" "); }
    static QString Message() { return QStringLiteral("Please wait..."); }

    explicit PleaseWaitState(IPleaseWaitView& View) : m_view(View) { }

    void Show();
    // With Force, or when more Hides than Shows came, the count drops to 0.
    // At 0 the form is hidden (again, if it already was).
    void Hide(bool Force);
    int Count() const { return m_count; }

private:
    IPleaseWaitView& m_view;
    int m_count = 0;
};
