#include "xt/memdc.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrBack)
    : m_pDC(pDC), m_rc(rect), m_pOldBitmap(NULL), m_bValid(FALSE)
{
    ASSERT(pDC != NULL);
    m_rc.NormalizeRect();
    if (!m_rc.IsRectEmpty() && CreateCompatibleDC(pDC)
        && m_bitmap.CreateCompatibleBitmap(pDC, m_rc.Width(), m_rc.Height())) {
        m_pOldBitmap = SelectObject(&m_bitmap);
        SetWindowOrg(m_rc.left, m_rc.top);
        m_bValid = TRUE;
    } else {
        // Nothing to buffer (or no memory for it): draw straight into the target.
        if (m_hDC != NULL)
            DeleteDC();
        m_hDC = m_hAttribDC = pDC->GetSafeHdc();
    }
    FillSolidRect(m_rc, clrBack);
}

CXTMemDC::~CXTMemDC()
{
    if (m_bValid) {
        m_pDC->BitBlt(m_rc.left, m_rc.top, m_rc.Width(), m_rc.Height(), this, m_rc.left, m_rc.top, SRCCOPY);
        SelectObject(m_pOldBitmap);
    } else {
        m_hDC = m_hAttribDC = NULL;  // the target's DC was borrowed: not ours to delete
    }
}
