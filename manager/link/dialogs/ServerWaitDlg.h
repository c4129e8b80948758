// CServerWaitDlg: shows a moving progress bar while the communication server waits
// for the telephone system's call (server mode). It ends by itself when the
// connection state leaves "waiting for the call"; Cancel switches server mode off.
#pragma once
#include "ConnectionDialog.h"

class CServerWaitDlg : public CConnectionDialog {
public:
    explicit CServerWaitDlg(IConnectionDialogHost& host, CWnd* pParent = NULL);
    virtual ~CServerWaitDlg();

    enum { WaitTimerId = 1, TickMs = 50 };
    // The connection state while the server waits for the call.
    enum { LinkStateWaiting = 1 };

    int GetPosition() const { return m_nPosition; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    CProgressCtrl m_progress;
    int m_nPosition;
};
