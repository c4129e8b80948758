// A frame with the manager's document for the window tests: the frame is the
// application's main window and the foreground window, so real keys and clicks reach it.
#pragma once
#include "ProbeView.h"
#include "TavrelDoc.h"
#include "ViewTestSupport.h"
#include "ViewsTestApp.h"
#include <gtest/gtest.h>
#include <memory>

class ViewWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CProbeView::s_log.clear();
        theViewsApp.Texts().answer = IDNO;
        theViewsApp.Texts().asked.clear();
        m_document.reset(new CTavrelDoc);
        m_document->m_bAutoDelete = FALSE;  // the fixture owns it, not its last view
        m_document->UseCache(nullptr, nullptr);
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 680, 560)));
        m_oldMain = theViewsApp.m_pMainWnd;
        theViewsApp.m_pMainWnd = m_frame;
        m_frame->SetForegroundWindow();
        m_context.m_pCurrentDoc = m_document.get();
    }
    void TearDown() override
    {
        theViewsApp.m_pMainWnd = m_oldMain;
        m_frame->DestroyWindow();  // frees the frame and its views
        m_document.reset();
    }
    void Broadcast(CStdViewUpdateHint& hint) { m_document->UpdateAllViews(nullptr, 0, &hint); }
    void Activate(CWnd* view, bool focus = false)
    {
        CStdViewUpdateHint hint;
        hint.AddType(CStdViewUpdateHint::hintActivateView);
        hint.m_activatedView = view;
        hint.m_activateWithFocus = focus;
        Broadcast(hint);
    }
    void Deactivate(CWnd* view)
    {
        CStdViewUpdateHint hint;
        hint.AddType(CStdViewUpdateHint::hintDeactivateView);
        hint.m_deactivatedView = view;
        Broadcast(hint);
    }
    // Fills the frame's client area with view (made with the document's context).
    template <class View>
    View* CreateClientView(View* view)
    {
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_frame,
                                 AFX_IDW_PANE_FIRST, &m_context));
        m_frame->RecalcLayout();
        return view;
    }
    static CPoint ScreenCentre(CWnd* wnd, CRect rect)
    {
        wnd->ClientToScreen(&rect);
        return rect.CenterPoint();
    }

    std::unique_ptr<CTavrelDoc> m_document;
    CFrameWnd* m_frame = nullptr;
    CWnd* m_oldMain = nullptr;
    CCreateContext m_context;
};
