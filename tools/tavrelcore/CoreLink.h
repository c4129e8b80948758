// The link thread the core's cache is bound to: the demonstration system, or the
// real link to the communication server. Created suspended; Bind names the cache
// that receives its notices and lets it run; End (or the destructor) ends it.
#pragma once
#include <afx.h>

class CUdbh;

class CoreLink {
public:
    // replyTimeoutMs: the real link's wait for each answer (0 keeps its default).
    CoreLink(bool demonstration, DWORD replyTimeoutMs);
    ~CoreLink();
    CoreLink(const CoreLink&) = delete;
    CoreLink& operator=(const CoreLink&) = delete;

    CWinThread* Thread() const { return m_thread; }
    bool IsDemonstration() const { return m_demonstration; }
    void Bind(CUdbh* cache);
    // Ends the thread (bounded report, unbounded wait: the object is freed only after
    // the thread ended); false when it took longer than expected. End the link before
    // the cache it is bound to: the link reads the cache's object to post to it.
    bool End();

private:
    CWinThread* m_thread = nullptr;
    bool m_demonstration;
    bool m_ended = false;
};
