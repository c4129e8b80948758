// A transport thread that plays the telephone system for layer 3: it opens at once,
// answers the version, acknowledges channel opens and closes and answers every data
// frame with the same bytes in reverse order.
#pragma once
#include <afx.h>

class CScriptedSystem : public CWinThread {
    DECLARE_DYNCREATE(CScriptedSystem)
public:
    BOOL InitInstance() override { return TRUE; }
    static CWinThread* Create(int type, DWORD layer3Thread);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnOpen(WPARAM, LPARAM);
    afx_msg void OnSend(WPARAM, LPARAM);
    afx_msg void OnClose(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Reply(unsigned primitive, unsigned channel, const BYTE* data, int n);
    DWORD m_layer3 = 0;
};
