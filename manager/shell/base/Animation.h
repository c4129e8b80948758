// A timer-driven cycle through a list of frames: cursor resources (the main frame's
// busy cursor) or values handed to a callback.
#pragma once
#include <afx.h>
#include <Timer.h>

// Receives the frames of an animation in callback mode.
class CAnimationTarget {
public:
    virtual void OnAnimationFrame(UINT value) = 0;
protected:
    ~CAnimationTarget() = default;
};

class CAnimation : public CBase {
public:
    enum EMode { ModeCallback = 0, ModeCursor = 1 };

    CAnimation(UINT intervalMs, EMode mode, CAnimationTarget* target = nullptr);
    virtual ~CAnimation();

    // Starts the cycle at frame 0 when stopped; a running animation is left alone.
    // restoreCursor (a system cursor such as IDC_ARROW, or null) is shown by Stop.
    void Start(LPCTSTR restoreCursor = nullptr);
    // Ends the cycle and shows the restore cursor, or the rest value's frame.
    void Stop();
    bool IsStopped() const { return m_stopped; }
    int GetCurrentFrame() const { return m_current; }

    void OnTimer(UINT nTimerId, unsigned nReserved) override;

    CDWordArray m_frames;  // filled by the owner
    UINT m_restValue;      // shown by Stop without restore cursor; -1 at construction

protected:
    virtual bool ShowFrame();

private:
    void ShowValue(UINT value);

    LPCTSTR m_restoreCursor;
    UINT m_interval;
    int m_current;
    bool m_stopped;
    CTimer m_timer;
    EMode m_mode;
    CAnimationTarget* m_target;
};
