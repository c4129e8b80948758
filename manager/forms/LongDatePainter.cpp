/*
 * Draws a long date over the picker's text area and finds which field lies under a point. The
 * constructor measures the editor's texts for the given date and lays them side by side; Draw and
 * FieldAt then work from those stored texts and rectangles. A changed date or typed text therefore
 * needs a new painter, while the chosen field is asked of the editor at each drawing.
 */
#include "LongDatePainter.h"

#include <commctrl.h>

namespace {

// Where the picker's own fields begin inside the flat border.
const int kTextLeft = 2;

HFONT FontOf(HWND picker)
{
    // WM_GETFONT answers null for a control using the system font. The font is borrowed either way
    // and must not be deleted here.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(picker, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace

bool CLongDatePainter::IsDroppedDown(HWND picker)
{
    const HWND calendar = reinterpret_cast<HWND>(::SendMessageA(picker, DTM_GETMONTHCAL, 0, 0));
    return calendar != nullptr && ::IsWindowVisible(calendar);
}

CLongDatePainter::CLongDatePainter(HWND picker, const CLongDateEditor& editor, const SYSTEMTIME& date)
    : m_picker(picker), m_editor(editor), m_date(date), m_font(FontOf(picker))
{
    HDC dc = ::GetDC(picker);
    Measure(dc);
    ::ReleaseDC(picker, dc);
}

CLongDatePainter::~CLongDatePainter() {}

RECT CLongDatePainter::TextArea(HWND picker)
{
    RECT area = {};
    ::GetClientRect(picker, &area);
    ::InflateRect(&area, -2, -2);
    // Leaves out a strip as wide as a scroll bar for the drop-down button; a very narrow picker
    // gets an empty area, not a reversed one.
    area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (area.right < area.left)
        area.right = area.left;
    return area;
}

void CLongDatePainter::Measure(HDC dc)
{
    const HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    RECT client = {};
    ::GetClientRect(m_picker, &client);
    int x = client.left + kTextLeft;
    const int count = static_cast<int>(m_editor.GetFields().size());
    for (int i = 0; i < count; ++i) {
        const CString text = m_editor.Show(i, m_date);
        SIZE size = {};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
        // Centres the text: 21 pixels of height and a text of 13 give a top of 4.
        const int top = client.top + (client.bottom - client.top - size.cy) / 2;
        m_texts.push_back(text);
        m_rects.push_back(RECT{x, top, x + size.cx, top + size.cy});
        x += size.cx;
    }
    ::SelectObject(dc, oldFont);
}

void CLongDatePainter::Draw(HDC dc) const
{
    const RECT area = TextArea(m_picker);
    const bool enabled = ::IsWindowEnabled(m_picker) != FALSE;
    // The chosen field is highlighted only while the picker has the focus and its calendar is
    // closed.
    const bool marked = enabled && ::GetFocus() == m_picker && !IsDroppedDown(m_picker);
    // Restoring this state at the end undoes the clipping, font and colours set for the caller's
    // DC.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    ::FillRect(dc, &area, ::GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_3DFACE));
    ::SelectObject(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < m_texts.size(); ++i) {
        RECT rect = m_rects[i];
        const bool chosen = marked && static_cast<int>(i) == m_editor.GetSelected();
        if (chosen)
            ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(dc, ::GetSysColor(!enabled ? COLOR_GRAYTEXT : chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::DrawTextA(dc, m_texts[i], m_texts[i].GetLength(), &rect, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    ::RestoreDC(dc, saved);
}

int CLongDatePainter::FieldAt(int x) const
{
    if (x >= TextArea(m_picker).right)
        return -1;
    // The rectangles touch, so the first one ending beyond x is the hit; a point left of the date
    // gives field 0.
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (x < m_rects[i].right)
            return static_cast<int>(i);
    return static_cast<int>(m_rects.size()) - 1;  // the free space right of the date: its last part
}
