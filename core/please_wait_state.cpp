/*
 * Counts nested Shows, so the view is called only when the count leaves 0 or a Hide ends there.
 */
#include "core/please_wait_state.h"

void PleaseWaitState::Show()
{
    if (m_count == 0) {
        m_view.ShowForm();
        m_view.SetHourglassCursor();
    }
    ++m_count;
}

void PleaseWaitState::Hide(bool Force)
{
    --m_count;
    if (Force || m_count < 0)
        m_count = 0;
    if (m_count == 0) {
        m_view.HideForm();
        m_view.SetDefaultCursor();
    }
}
