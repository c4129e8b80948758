// What the registry shows for a screen whose own class the program does not hold yet
// (the dedicated screens: key programming, LCR, regional settings, passwords, ...): a
// plain view bound to the screen's id that names the screen, so that its tab page and
// its place in the navigation stay as the trees describe them.
#pragma once
#include "StdViewInterface.h"
#include <afx.h>

class CScreenPlaceholderView : public CView, public CStdViewInterface {
    DECLARE_DYNCREATE(CScreenPlaceholderView)
public:
    CScreenPlaceholderView() {}

    CWnd* GetWnd() override { return this; }
    CView* GetView() override { return this; }
    CDocument* GetDocument() override { return CView::GetDocument(); }
    bool IsActive() override { return false; }
    void SetCaption(const CString& caption) { m_caption = caption; }

protected:
    void OnDraw(CDC* dc) override;
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override { CStdViewInterface::OnUpdate(sender, code, hint); }

private:
    CString m_caption;
};
