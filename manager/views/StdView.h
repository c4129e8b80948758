// The keeper view: an invisible view of the document in the main frame through which
// every broadcast of the document also reaches the frame (WM_FRAME_STATE_REQUEST).
#pragma once
#include <afx.h>

class CStdView : public CView {
    DECLARE_DYNCREATE(CStdView)
public:
    CStdView() {}

protected:
    void OnDraw(CDC*) override {}
    // Hands the frame a record of the update, valid only during the call.
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
};
