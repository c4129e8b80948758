// CDateTimeCtrl: the date and time picker, and DDX_DateTimeCtrl, which moves a
// COleDateTime between a picker and a member.
//
// SetTime refuses (FALSE, value kept) an invalid date or one outside the range
// set with SetRange; the control itself would report such a value as set.
#pragma once
#include "afx/window.h"
#include "afx/datetime.h"
#include "afx/dialogs.h"
#include <commctrl.h>

class AFX_API CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // "dd/MM/yyyy", "HH:mm", ...; NULL gives the style's own format back.
    BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const SYSTEMTIME* pTimeNew = NULL);  // NULL: no date (DTS_SHOWNONE)
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(SYSTEMTIME* pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
    // Either end may be NULL (no limit on that side).
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    COLORREF SetMonthCalColor(int iColor, COLORREF ref) { return (COLORREF)SendMessage(DTM_SETMCCOLOR, (WPARAM)iColor, (LPARAM)ref); }
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE) { SendMessage(DTM_SETMCFONT, (WPARAM)hFont, MAKELPARAM(bRedraw, 0)); }
};

// Moves value into the picker nIDC (FALSE) or out of it (TRUE).
AFX_API void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
