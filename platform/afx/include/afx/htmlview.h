// CHtmlView: a view that shows a page. The page is drawn by an engine behind an
// interface: the system's HTML engine where a document can be made (not on every
// system), otherwise the page's text in a read-only rich edit control. Help
// windows show local pages only, so a missing engine still shows the words.
#pragma once
#include "afx/docview.h"

// What a view needs of whatever draws its page.
class AFX_API CHtmlViewEngine {
public:
    virtual ~CHtmlViewEngine() {}
    // Creates the engine's window as a child filling pParent.
    virtual BOOL Create(CWnd* pParent) = 0;
    virtual void MoveTo(const RECT& rect) = 0;
    // Shows the page at lpszURL (a local path or a file: address); FALSE when it cannot.
    virtual BOOL Navigate(LPCTSTR lpszURL) = 0;
    virtual CString GetTitle() const = 0;
    // The text the engine shows, for tests and for finding words.
    virtual CString GetText() const = 0;
};

class AFX_API CHtmlView : public CView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();
    virtual ~CHtmlView();

    // TRUE when the system can make HTML documents (and so render pages).
    static BOOL PASCAL HasHtmlEngine();

    void Navigate(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = NULL,
                  LPCTSTR lpszHeaders = NULL, LPVOID lpvPostData = NULL, DWORD dwPostDataLen = 0);
    void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = NULL,
                   LPCTSTR lpszHeaders = NULL, LPVOID lpvPostData = NULL, DWORD dwPostDataLen = 0);
    CString GetLocationURL() const { return m_strURL; }
    CString GetLocationName() const;
    CHtmlViewEngine* GetEngine() const { return m_pEngine; }

    virtual void OnDraw(CDC* pDC) override;
    virtual void OnNavigateComplete2(LPCTSTR strURL);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    virtual void OnNavigateError(LPCTSTR lpszURL);

protected:
    CHtmlViewEngine* m_pEngine;
    CString m_strURL;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// The readable text of an HTML page: tags dropped, block ends as line breaks,
// entities decoded, runs of blanks made one; script and style contents left out.
AFX_API CString AfxHtmlToText(LPCTSTR lpszHtml, CString* pTitle = NULL);
