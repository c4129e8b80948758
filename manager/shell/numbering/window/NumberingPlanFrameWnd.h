// The numbering-plan check window: a top-level frame whose only view is the check
// list. Closing it leaves the document open and tells the document that the window
// is gone, so that the next check opens a new one.
#pragma once
#include <afx.h>

class CTavrelDoc;

class CNumberingPlanFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CNumberingPlanFrameWnd)
protected:
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The document of the window's list; null once the list is gone.
    CTavrelDoc* GetListDocument();
    void TellDocumentClosed();
};
