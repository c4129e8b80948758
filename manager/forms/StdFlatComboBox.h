// The flat combo boxes of the forms: a thin frame in the face colour that turns sunken
// with a raised drop button while the pointer is over the control or it has the focus.
// They complete typed text on request, keep Enter and Tab from the control, let a
// hosting form list pre-translate their messages and hand a typed entry to the form.
#pragma once
#include "FlatComboLook.h"
#include "StdEdit.h"
#include <afx.h>
#include <xt.h>

class CStdFlatComboBox : public CComboBox {
    DECLARE_DYNCREATE(CStdFlatComboBox)
public:
    CStdFlatComboBox();
    virtual void SetAutoComplete(BOOL on) { m_look.m_autoComplete = on != FALSE; }
    virtual BOOL IsPointerOver() { return m_look.IsPointerOver(); }
    virtual void DrawCombo(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight)
    {
        m_look.DrawCombo(dc, state, topLeft, bottomRight);
    }
    virtual void PaintBuffered(CDC* dc);

    BOOL PreTranslateMessage(MSG* message) override;
    CStdEdit& GetEdit() { return m_edit; }
    const CFlatComboLook& GetLook() const { return m_look; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetFocusReflect();
    afx_msg BOOL OnKillFocusReflect();
    afx_msg BOOL OnCloseUpReflect();
    afx_msg BOOL OnEditUpdateReflect();
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SubclassEdit();

    CStdEdit m_edit;
    CFlatComboLook m_look;
};

// The inner combo box of an image combo box: the same look, items drawn by the image
// combo box itself.
class CStdFlatComboBoxExChild : public CComboBox {
    DECLARE_DYNAMIC(CStdFlatComboBoxExChild)
public:
    CStdFlatComboBoxExChild();
    virtual void SetAutoComplete(BOOL on) { m_look.m_autoComplete = on != FALSE; }
    virtual BOOL IsPointerOver() { return m_look.IsPointerOver(); }
    virtual void DrawCombo(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight)
    {
        m_look.DrawCombo(dc, state, topLeft, bottomRight);
    }
    virtual void PaintBuffered(CDC* dc);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg BOOL OnSetFocusReflect();
    afx_msg BOOL OnKillFocusReflect();
    afx_msg BOOL OnCloseUpReflect();
    afx_msg BOOL OnEditUpdateReflect();
    DECLARE_MESSAGE_MAP()

private:
    CStdEdit m_edit;
    CFlatComboLook m_look;
};

class CStdFlatComboBoxEx : public CXTComboBoxEx {
    DECLARE_DYNCREATE(CStdFlatComboBoxEx)
public:
    CStdFlatComboBoxEx() {}
    CStdFlatComboBoxExChild& GetChild() { return m_child; }

protected:
    void PreSubclassWindow() override;
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    void SubclassChild();

    CStdFlatComboBoxExChild m_child;
};
