// One bar between two panes of a CSplitLayout: it offers every message to its layout
// first (the drag), and paints itself in the button-face colour.
#pragma once
#include <afx.h>

class CSplitLayout;

class CSplitBarWnd : public CWnd {
public:
    CSplitBarWnd(CSplitLayout* owner, int number) : m_number(number), m_owner(owner) {}

    bool Create(CWnd* host, UINT id);
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int m_number;
    CSplitLayout* m_owner;
};
