// The transfer dialog: the progress of a running backup or restore, and at its end
// what came of it. Close is the only way out, offered once the run has ended.
#pragma once
#include "StdDialog.h"
#include <functional>

class CDatabaseBackup;
class CLdbh;

// What the dialog reads of the run every half second.
class IBackupTransferState {
public:
    virtual ~IBackupTransferState() {}
    // -1 failed, 100 done, else the percent reached.
    virtual int GetProgress() = 0;
    // The backup thread's log state (-1 nothing logged; 0, 9, 10, 11 a refusal's cause).
    virtual int GetLogState() = 0;
};

// The state of a real backup thread. The link tells the thread nothing when the
// connection is lost, so a run whose link is gone counts as failed: the dialog can be
// closed instead of waiting for ever.
class CBackupThreadTransferState : public IBackupTransferState {
public:
    CBackupThreadTransferState(CDatabaseBackup& backup, std::function<bool()> isLinkLost)
        : m_backup(backup), m_isLinkLost(std::move(isLinkLost))
    {
    }
    int GetProgress() override;
    int GetLogState() override;

private:
    CDatabaseBackup& m_backup;
    std::function<bool()> m_isLinkLost;
};

class CDatabaseTransferDlg : public CStdDialog {
public:
    static const UINT kTimerId = 1;
    static const UINT kTimerPeriod = 500;

    // restore false: a backup.
    CDatabaseTransferDlg(CLdbh& texts, bool restore, IBackupTransferState& state, CWnd* parent = nullptr);

    // One tick: reads the state and shows it; true once the run has ended.
    bool ShowProgress();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void EndRun();

    CLdbh& m_texts;
    bool m_bRestore;
    IBackupTransferState& m_state;
    CProgressCtrl m_progress;
    bool m_bEnded;
};
