// CDateTimeCtrl and DDX_DateTimeCtrl. The system control reports success for a
// value outside its range and keeps its old one; SetTime checks first, so that a
// caller learns the value was refused.
#include "afx/datetimectrl.h"
#include "window_internal.h"

// Wraps the system's date picker and converts between its SYSTEMTIME and COleDateTime. The work is
// done by helpers that take a bare window handle, so the class and DDX_DateTimeCtrl share the same
// checks even where the dialog has no CDateTimeCtrl object. Setting a time first reads the range
// back from the control; reading one reports "no date" and errors through the status of the
// COleDateTime.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

// The range the picker holds: FALSE for a side without limit.
void GetPickerRange(HWND hWnd, BOOL& bHasMin, COleDateTime& minTime, BOOL& bHasMax, COleDateTime& maxTime)
{
    // The control fills the minimum into the first entry and the maximum into the second; the
    // returned flags tell which of them count.
    SYSTEMTIME st[2] = {};
    DWORD dwFlags = (DWORD)::SendMessageA(hWnd, DTM_GETRANGE, 0, (LPARAM)st);
    bHasMin = (dwFlags & GDTR_MIN) != 0;
    bHasMax = (dwFlags & GDTR_MAX) != 0;
    if (bHasMin)
        minTime = COleDateTime(st[0]);
    if (bHasMax)
        maxTime = COleDateTime(st[1]);
}

BOOL SetPickerTime(HWND hWnd, const COleDateTime& timeNew)
{
    SYSTEMTIME st;
    // A null or invalid time is refused before anything is sent, so the picker keeps its value.
    if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st))
        return FALSE;
    BOOL bHasMin, bHasMax;
    COleDateTime minTime, maxTime;
    GetPickerRange(hWnd, bHasMin, minTime, bHasMax, maxTime);
    // The limits themselves are allowed, and the time of day counts: with a maximum of 31 March
    // 00:00, 31 March 10:00 is refused.
    if ((bHasMin && timeNew < minTime) || (bHasMax && timeNew > maxTime))
        return FALSE;
    return (BOOL)::SendMessageA(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

BOOL GetPickerTime(HWND hWnd, COleDateTime& timeDest)
{
    SYSTEMTIME st;
    // GDT_NONE comes from a picker with a check box that is not ticked. It becomes the status
    // null, while an error becomes invalid.
    switch (::SendMessageA(hWnd, DTM_GETSYSTEMTIME, 0, (LPARAM)&st)) {
    case GDT_VALID:
        timeDest = COleDateTime(st);
        return TRUE;
    case GDT_NONE:
        timeDest.SetStatus(COleDateTime::null);
        return FALSE;
    default:
        timeDest.SetStatus(COleDateTime::invalid);
        return FALSE;
    }
}

}  // namespace

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControlClasses();
    return CWnd::Create(DATETIMEPICK_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew) { return SetPickerTime(m_hWnd, timeNew); }

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    // NULL clears the date, which the system control accepts only with the style DTS_SHOWNONE.
    if (pTimeNew == NULL)
        return (BOOL)SendMessage(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    return SetPickerTime(m_hWnd, COleDateTime(*pTimeNew));
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const { return GetPickerTime(m_hWnd, timeDest); }

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME st[2] = {};
    WPARAM wFlags = 0;
    // A side that is NULL, not valid or not convertible is sent without its flag, so the control
    // takes no limit from that entry.
    if (pMinRange != NULL && pMinRange->GetStatus() == COleDateTime::valid && pMinRange->GetAsSystemTime(st[0]))
        wFlags |= GDTR_MIN;
    if (pMaxRange != NULL && pMaxRange->GetStatus() == COleDateTime::valid && pMaxRange->GetAsSystemTime(st[1]))
        wFlags |= GDTR_MAX;
    return (BOOL)SendMessage(DTM_SETRANGE, wFlags, (LPARAM)st);
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    BOOL bHasMin, bHasMax;
    COleDateTime minTime, maxTime;
    GetPickerRange(m_hWnd, bHasMin, minTime, bHasMax, maxTime);
    if (pMinRange != NULL) {
        *pMinRange = minTime;
        // A side without limit comes back with the status null, so callers must check the status
        // before using the value.
        if (!bHasMin)
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange != NULL) {
        *pMaxRange = maxTime;
        if (!bHasMax)
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return (bHasMin ? GDTR_MIN : 0) | (bHasMax ? GDTR_MAX : 0);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // On saving, value gets the status null or invalid if there is no date to read. On loading, a
    // refused value leaves the picker as it was, and no message is shown.
    if (pDX->m_bSaveAndValidate)
        GetPickerTime(hWnd, value);
    else
        SetPickerTime(hWnd, value);
}
