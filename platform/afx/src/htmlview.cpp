// CHtmlView: a page shown by an engine. Without an HTML engine on the system the
// page's text is shown in a read-only rich edit control.
#include "afx/htmlview.h"
#include "afx/files.h"
#include "afx/gdi.h"
#include <richedit.h>

IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// "file:///C:/x/y.html", "file://C:\x\y.html" and plain paths name the same local file.
CString LocalPathOf(LPCTSTR lpszURL)
{
    CString strPath(lpszURL);
    if (strPath.Left(5).CompareNoCase("file:") == 0) {
        strPath = strPath.Mid(5);
        while (strPath.Left(1) == "/")
            strPath = strPath.Mid(1);
    }
    strPath.Replace('/', '\\');
    return strPath;
}

BOOL ReadWholeFile(LPCTSTR lpszPath, CString& rContents)
{
    HANDLE hFile = ::CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    DWORD dwSize = ::GetFileSize(hFile, NULL);
    DWORD dwRead = 0;
    // The buffer is requested only when the size is known. An empty file counts as success and
    // gives an empty string.
    BOOL bOk = dwSize != INVALID_FILE_SIZE &&
               ::ReadFile(hFile, rContents.GetBufferSetLength((int)dwSize), dwSize, &dwRead, NULL);
    // The length is set from the bytes really read, and to zero on failure, so a half-filled
    // buffer is not taken for text.
    rContents.ReleaseBuffer(bOk ? (int)dwRead : 0);
    ::CloseHandle(hFile);
    return bOk;
}

// The page's words in a read-only rich edit control (a plain edit where rich edit is missing).
class CTextEngine : public CHtmlViewEngine {
public:
    CTextEngine() : m_hWnd(NULL) {}
    BOOL Create(CWnd* pParent) override
    {
        // Loaded once and kept, because the library registers the control's window class and must
        // stay in memory while such controls exist.
        static HMODULE hRichEdit = ::LoadLibraryA("riched20.dll");
        LPCSTR lpszClass = hRichEdit != NULL ? RICHEDIT_CLASSA : "EDIT";
        RECT rc;
        ::GetClientRect(pParent->m_hWnd, &rc);
        // A client rectangle starts at 0, 0, so right and bottom are its width and height. As a
        // child window, the control is destroyed together with the view.
        m_hWnd = ::CreateWindowExA(0, lpszClass, "",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0,
                                   0, rc.right, rc.bottom, pParent->m_hWnd, NULL, ::GetModuleHandleA(NULL), NULL);
        return m_hWnd != NULL;
    }
    void MoveTo(const RECT& rect) override
    {
        ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    BOOL Navigate(LPCTSTR lpszURL) override
    {
        CString strHtml;
        // On failure the control, the text and the title keep what the previous page left there.
        if (!ReadWholeFile(LocalPathOf(lpszURL), strHtml))
            return FALSE;
        m_strText = AfxHtmlToText(strHtml, &m_strTitle);
        ::SetWindowTextA(m_hWnd, m_strText);
        return TRUE;
    }
    CString GetTitle() const override { return m_strTitle; }
    CString GetText() const override
    {
        // The text is read back from the control, so it is what the control holds and not
        // m_strText. The reported length can exceed the real one, which is why ReleaseBuffer then
        // measures up to the terminator.
        int nLen = ::GetWindowTextLengthA(m_hWnd);
        CString strText;
        ::GetWindowTextA(m_hWnd, strText.GetBufferSetLength(nLen), nLen + 1);
        strText.ReleaseBuffer();
        return strText;
    }

private:
    HWND m_hWnd;
    CString m_strText;
    CString m_strTitle;
};

}  // namespace

CHtmlView::CHtmlView() : m_pEngine(NULL) {}

CHtmlView::~CHtmlView() { delete m_pEngine; }

BOOL PASCAL CHtmlView::HasHtmlEngine()
{
    // An engine that can make an HTML document; the browser object alone draws nothing.
    static const CLSID clsidHTMLDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};
    // CoUninitialize may be called only to balance a successful CoInitialize. That one fails if
    // the thread already uses COM in another mode, and the test below can still go ahead then.
    BOOL bInit = SUCCEEDED(::CoInitialize(NULL));
    IUnknown* pUnknown = NULL;
    HRESULT hr = ::CoCreateInstance(clsidHTMLDocument, NULL, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                    reinterpret_cast<void**>(&pUnknown));
    // The object has to be released before COM is shut down for this thread.
    if (pUnknown != NULL)
        pUnknown->Release();
    if (bInit)
        ::CoUninitialize();
    return SUCCEEDED(hr);
}

int CHtmlView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // Only the text engine is built: this system's pages are local help pages.
    m_pEngine = new CTextEngine;
    // Returning -1 makes the creation of the view's window fail; the destructor still deletes the
    // engine.
    return m_pEngine->Create(this) ? 0 : -1;
}

void CHtmlView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The engine does not exist until OnCreate has run, so a size message that comes earlier finds
    // NULL.
    if (m_pEngine != NULL) {
        RECT rc = {0, 0, cx, cy};
        m_pEngine->MoveTo(rc);
    }
}

BOOL CHtmlView::OnEraseBkgnd(CDC*) { return TRUE; }  // the engine's window covers the view

// Nothing to paint, as the engine's control draws the page.
void CHtmlView::OnDraw(CDC*) {}

// Loading is finished when the engine returns, so the notifications run before this method does:
// complete and document complete on success, error otherwise. The address is stored in either
// case, and the arguments after it are not used.
void CHtmlView::Navigate(LPCTSTR lpszURL, DWORD, LPCTSTR, LPCTSTR, LPVOID, DWORD)
{
    m_strURL = lpszURL;
    if (m_pEngine != NULL && m_pEngine->Navigate(lpszURL)) {
        OnNavigateComplete2(lpszURL);
        OnDocumentComplete(lpszURL);
    } else {
        OnNavigateError(lpszURL);
    }
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen)
{
    Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData, dwPostDataLen);
}

// Empty until an engine exists and has loaded a page with a title.
CString CHtmlView::GetLocationName() const { return m_pEngine != NULL ? m_pEngine->GetTitle() : CString(); }

void CHtmlView::OnNavigateComplete2(LPCTSTR) {}
void CHtmlView::OnDocumentComplete(LPCTSTR) {}
void CHtmlView::OnNavigateError(LPCTSTR) {}
