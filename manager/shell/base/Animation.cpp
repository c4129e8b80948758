/*
 * Steps through m_frames on a timer and either sets each value as the cursor or hands it to the
 * target. Start shows the first frame at once, and OnTimer advances and shows the next through
 * ShowFrame. m_stopped gates both Start and ShowFrame, so a tick that comes in after Stop shows
 * nothing.
 */
#include "Animation.h"

namespace {
const UINT kTimerId = 0;
}

CAnimation::CAnimation(UINT intervalMs, EMode mode, CAnimationTarget* target)
    : m_restValue(static_cast<UINT>(-1)), m_restoreCursor(nullptr), m_interval(intervalMs), m_current(0),
      m_stopped(true), m_mode(mode), m_target(target)
{
}

CAnimation::~CAnimation()
{
    if (!m_stopped)
        m_timer.Stop(kTimerId);
}

void CAnimation::Start(LPCTSTR restoreCursor)
{
    if (!m_stopped)
        return;
    // A zero result from the timer leaves the animation stopped: ShowFrame below then shows
    // nothing, and a later Start tries again.
    m_stopped = m_timer.Start(kTimerId, m_interval, this) == 0;
    m_current = 0;
    m_restoreCursor = restoreCursor;
    ShowFrame();
}

void CAnimation::Stop()
{
    m_stopped = true;
    m_timer.Stop(kTimerId);
    if (m_mode == ModeCursor && m_restoreCursor) {
        ::SetCursor(::LoadCursor(nullptr, m_restoreCursor));
        return;
    }
    // The rest value bypasses ShowFrame, which refuses once m_stopped is set.
    ShowValue(m_restValue);
}

void CAnimation::OnTimer(UINT, unsigned)
{
    // The size check keeps the modulo from dividing by zero; three frames run 0, 1, 2, 0.
    if (m_frames.GetSize() > 0)
        m_current = (m_current + 1) % static_cast<int>(m_frames.GetSize());
    ShowFrame();
}

bool CAnimation::ShowFrame()
{
    if (m_stopped || m_current >= m_frames.GetSize())
        return false;
    ShowValue(m_frames[m_current]);
    return true;
}

void CAnimation::ShowValue(UINT value)
{
    if (m_mode == ModeCallback) {
        if (m_target)
            m_target->OnAnimationFrame(value);
        return;
    }
    LPCTSTR name = MAKEINTRESOURCE(LOWORD(value));
    HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
    // A value without a cursor resource leaves the present cursor in place.
    if (cursor)
        ::SetCursor(cursor);
}
