// A static control that shows a bitmap resource through a memory device context (the
// system information screen's picture).
#pragma once
#include <afx.h>

class CStdStaticEx : public CStatic {
public:
    CStdStaticEx();
    virtual ~CStdStaticEx();

    // Shows the bitmap resource id; false when there is none (nothing new is shown).
    bool SetBitmap(UINT id);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void CreateMemDC();

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // What the memory context held when it was made; a handle, as temporary wrappers
    // are freed at idle time.
    HGDIOBJ m_initialBitmap;
    CBitmap m_bitmap;
    CDC m_memDC;
};
