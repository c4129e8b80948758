// The manager's core without windows: the configuration cache bound to a link thread
// (the demonstration system, or the real link), and the notice handling that the
// document does in the application, run on the calling thread. Every step reports
// what it did as lines "<verb> <facts...>" on the output.
#pragma once
#include "UdbhChangeLedger.h"

#include <PbxFormat.h>
#include <Udbh.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CoreSession {
public:
    // Reports go to `out`; `timeoutMs` bounds each wait for the link.
    CoreSession(FILE* out, DWORD timeoutMs);
    ~CoreSession();

    // Starts the cache bound to `linkThread` (not yet running; started and owned by
    // the caller); demonstration: the link answers reads only.
    bool Start(CWinThread* linkThread, bool demonstration);
    // Ends the cache's thread, then frees the cache; false when the thread took
    // longer than expected to end. The link bound to it must have ended first.
    bool Stop();

    // The steps; each reports one or more lines and answers whether it succeeded. The
    // password is handed on and never reported.
    bool LogIn(const char* password);
    bool ReadItems(const std::vector<int>& items);
    void Dump(const std::vector<int>& items);
    bool Edit(int item, int row, int column, const VARIANT& value);
    bool Undo();
    bool Update();
    bool LogOut();
    // Waits for the end of a session that another party ended (a restore logs out
    // when its last record is written), until the link has closed its channel.
    bool AwaitLogOut();
    // Reports the changes the system does not hold yet.
    void ReportPending();

    CUdbh* Cache() { return m_udbh; }
    // The connected system's parameters and types, as read at the log-in.
    const CPbxFormat& Format() const { return m_format; }

private:
    class CCallingThread : public CWinThread {
    public:
        CCallingThread() { m_nThreadID = ::GetCurrentThreadId(); }
    };

    // Handles the cache's notices until `done` holds for one; false on time-out and
    // when the connection ends.
    bool RunUntil(const std::function<bool(WPARAM kind, const MSG& block)>& done);
    void Handle(WPARAM kind, const MSG& block);
    void HandleRelay(const MSG& block);
    // The cache dropped its log because the connection ended: what an update under
    // way did is reported and the kept changes go back into the log.
    void OnConnectionEnded(UINT notice);
    // Handles notices until the link has closed its channel, for a few seconds at most.
    void WaitForChannelClose();
    // After the system was read again following a log-in.
    void ReconcileChanges();
    void ReportCells(const char* verb, const std::vector<CUdbhChangedCell>& cells);
    void ReportOutcome(const CUdbhWriteOutcome& outcome);
    void Report(const char* format, ...);
    DWORD Elapsed(DWORD start) const { return ::GetTickCount() - start; }

    FILE* m_out;
    DWORD m_timeoutMs;
    CCallingThread m_ui;
    CPbxFormat m_format;
    CUdbh* m_udbh = nullptr;
    CWinThread* m_link = nullptr;
    CUdbhChangeLedger m_changes;
    int m_typeBatches = 0;
    int m_itemErrors = 0;
    int m_accepted = 0, m_rejected = 0, m_unsent = 0;
    BYTE m_refusalReason = 0, m_refusalArgument = 0;
    bool m_demonstration = false;
    // Changes were kept over a log-in: the log is rebuilt once the items are read again.
    bool m_reconcileAfterRead = false;
};
