// The help of the screen shown in the work area: a topic of the compiled help file,
// shown by the system's HTML Help, or for language 1024 the same page from loose HTML
// files in the manager's own help window (CHtmWnd holding one CHtmHelp).
#pragma once
#include <afx.h>
#include "PbxViewIds.h"

// The page of a screen ("::/4_Advanced2.html"): its text id, false when it has none.
bool HelpPageTextOfView(_PbxViewInfo::EView view, UINT& textId);

// The help window's frame: a plain framework frame its view fills.
class CHtmWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CHtmWnd)
};

// The help window's view: shows the page the main frame names, from the loose files.
class CHtmHelp : public CHtmlView {
    DECLARE_DYNCREATE(CHtmHelp)
public:
    // The file of a help page: the program folder, "Help\htmlhelp\" and the page less
    // its leading "::/"; a page without "::" gives the first page "1_Admin.html".
    static CString PageFile(const CString& folder, const CString& page);
    CString GetShownPage() const { return m_page; }

protected:
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;

private:
    CString m_page;
};
