// CTimer gives an object that is not a window Windows timers: it owns a hidden
// window, starts and stops timers on it by id and calls its owner back through
// CBase on every tick.
//
// The hidden window belongs to the thread that made the first Start, and the ticks
// arrive through that thread's message loop: start and stop a CTimer only on that
// thread (Windows lets only the owner kill a window's timer).
#pragma once
#include <afx.h>

// The callback of a CTimer: one operation, called on each tick of any of its ids.
class CBase {
public:
    virtual void OnTimer(UINT nTimerId, unsigned nReserved) = 0;
protected:
    ~CBase() = default;
};

class CTimer : public CWnd {
public:
    CTimer();
    virtual ~CTimer();

    // Starts (or restarts with the new interval) timer nTimerId. Returns the result
    // of SetTimer, or 0 when the hidden window could not be made. The last start
    // decides the callback of every id.
    UINT_PTR Start(UINT nTimerId, UINT nElapseMs, CBase* pCallback);
    // Kills timer nTimerId; 0 when no window exists yet.
    BOOL Stop(UINT nTimerId);

    CBase* GetCallback() const { return m_pCallback; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    BOOL EnsureWindow();
    CBase* m_pCallback;
};
