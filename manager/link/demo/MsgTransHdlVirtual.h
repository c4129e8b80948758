// The demonstration system: a thread that answers the configuration cache's link
// requests from the built-in demonstration data set, so that the manager can be
// tried without a telephone system. It opens no connection and keeps no state
// between requests; every answer is built afresh, so every read serves the built-in
// values, and writes, factory values and factory resets are ignored.
#pragma once
#include <afx.h>

class CStringDataSource;

class CMsgTransHdlVirtual : public CWinThread {
    DECLARE_DYNCREATE(CMsgTransHdlVirtual)
public:
    CMsgTransHdlVirtual();
    virtual ~CMsgTransHdlVirtual();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The cache thread (CUdbh) that receives every notice. Set by the user-interface
    // thread at log-in, before the first request is posted.
    void SetUdbh(CWinThread* udbh) { m_pUdbh = udbh; }
    CWinThread* GetUdbh() const { return m_pUdbh; }

    // The language texts for rows made of text ids (none of the built-in rows is);
    // without a source such texts are empty.
    void SetTextSource(CStringDataSource* texts) { m_pTexts = texts; }

protected:
    afx_msg void OnLogin(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLogout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadParams(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadTypes(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadItems(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadCells(WPARAM wParam, LPARAM lParam);
    // Requests that would change the telephone system, or that only the real link
    // sends itself: no answer; their heap payloads are freed.
    afx_msg void OnIgnoredRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnIgnoredItemList(WPARAM wParam, LPARAM lParam);
    afx_msg void OnIgnoredWrite(WPARAM wParam, LPARAM lParam);

    void SendSystemParams();
    void SendDataTypes();
    // Posts the item's rows (WM_LINK_ITEM_DATA) when the data set holds the item.
    void SendItem(DWORD item);

    // Posts a notice to the cache; false when it could not be posted.
    bool PostNotice(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts a notice that hands a heap object to the cache; when the post fails the
    // object is freed here, since nobody else will.
    template <class T>
    void PostOwned(UINT message, T* payload);

    DECLARE_MESSAGE_MAP()

private:
    CWinThread* m_pUdbh;
    CStringDataSource* m_pTexts;
};
