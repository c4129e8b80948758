// CStdTrace: the thread that writes the trace texts. It decides the trace mode on
// the first text, then collects texts in a waiting array while a write pass runs,
// so that a burst of texts costs one pass with one flush per batch.
#pragma once
#include <afx.h>
#include <cstdio>
#include <vector>

class CStdTrace : public CWinThread {
    DECLARE_DYNCREATE(CStdTrace)
public:
    CStdTrace();
    ~CStdTrace() override;

    BOOL InitInstance() override { return TRUE; }

    // The full path of "trace.txt": in the given folder, else in the module's.
    static CString BuildTracePath(const CString& folder);

protected:
    afx_msg void OnTraceText(WPARAM block, LPARAM length);
    afx_msg void OnTraceFlush(WPARAM block, LPARAM length);
    afx_msg void OnTraceSync(WPARAM event, LPARAM unused);
    DECLARE_MESSAGE_MAP()

private:
    void DecideMode();
    void WriteBlock(char* block);
    BOOL SwapWaiting();

    FILE* m_file;
    bool m_passPending;
    std::vector<char*> m_waiting;
    std::vector<char*> m_writing;
    HANDLE m_lock;  // auto-reset event guarding m_waiting
};
