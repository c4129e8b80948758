/*
 * Shows the strings of m_arStrings in a one-column virtual list: the control stores only the
 * number of rows and asks for each row's text and image when it draws. OnCreate sets up the column
 * and Initialize replaces it with the real heading. After a change to m_arStrings, UpdateList must
 * be called to give the control the new count. The two GetDispInfo handlers answer the same
 * request, one in ANSI and one in UTF-16.
 */
#include "tolbak/StrList.h"
#include <vector>

BEGIN_MESSAGE_MAP(CStrList, CListCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOA, OnGetDispInfoA)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, OnGetDispInfoW)
END_MESSAGE_MAP()

CStrList::CStrList() : m_nImage(0) {}

CStrList::~CStrList() {}

BOOL CStrList::PreCreateWindow(CREATESTRUCT& cs)
{
    // The report style is the creator's choice.
    cs.style |= WS_CHILD | LVS_OWNERDATA;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CListCtrl::PreCreateWindow(cs);
}

void CStrList::InsertStringColumn(LPCSTR heading)
{
    InsertColumn(0, heading, LVCFMT_LEFT, 300);
}

int CStrList::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CListCtrl::OnCreate(createStruct) == -1)
        return -1;
    // A column must exist from the start, because Initialize deletes column 0 before it inserts
    // its own.
    InsertStringColumn("");
    return 0;
}

void CStrList::Initialize(const CString& heading, int imageIndex)
{
    m_nImage = imageIndex;
    DeleteColumn(0);
    InsertStringColumn(heading);
}

void CStrList::UpdateList()
{
    // Flag 0 makes the control repaint its visible rows, so texts that changed under an unchanged
    // count show up too.
    SetItemCountEx(m_arStrings.GetSize(), 0);
}

void CStrList::OnGetDispInfoA(NMHDR* header, LRESULT* result)
{
    LVITEMA& item = ((NMLVDISPINFOA*)header)->item;
    // The array may have shrunk since the last UpdateList, and the control may then ask for rows
    // that no longer exist.
    if (item.iItem >= 0 && item.iItem < m_arStrings.GetSize())
    {
        // Cut to the list's buffer, always terminated.
        if ((item.mask & LVIF_TEXT) && item.iSubItem == 0 && item.pszText && item.cchTextMax > 0)
            lstrcpynA(item.pszText, m_arStrings[item.iItem], item.cchTextMax);
        if (item.mask & LVIF_IMAGE)
            item.iImage = m_nImage;
    }
    *result = 0;
}

void CStrList::OnGetDispInfoW(NMHDR* header, LRESULT* result)
{
    // A list whose parent speaks UTF-16 asks in it.
    LVITEMW& item = ((NMLVDISPINFOW*)header)->item;
    if (item.iItem >= 0 && item.iItem < m_arStrings.GetSize())
    {
        if ((item.mask & LVIF_TEXT) && item.iSubItem == 0 && item.pszText && item.cchTextMax > 0)
        {
            const CString& text = m_arStrings[item.iItem];
            // The first call only measures; with -1 as source length the result includes the
            // terminator. If it fails, the vector still has one zero unit and the row shows an
            // empty text.
            const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
            std::vector<WCHAR> wide(length > 0 ? length : 1);
            MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), (int)wide.size());
            lstrcpynW(item.pszText, wide.data(), item.cchTextMax);
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = m_nImage;
    }
    *result = 0;
}
