// CTime and CTimeSpan: seconds since 1970 in the C runtime's sense, shown in local time.
#include "afx/datetime.h"
#include "afx/exceptions.h"

namespace {

// strftime into a CString of whatever length the result needs.
CString FormatTm(LPCSTR pFormat, const struct tm* ptm)
{
    // A NULL ptm is how GetLocalTm and GetGmtTm report failure, so a time that cannot be converted
    // formats as an empty string.
    if (pFormat == NULL || *pFormat == '\0' || ptm == NULL)
        return CString();
    // strftime returns 0 when the buffer is too small, so the size grows fourfold: 256, 1024,
    // 4096, 16384, 65536.
    for (size_t size = 256; size <= 64 * 1024; size *= 4) {
        CString result;
        LPSTR buffer = result.GetBuffer((int)size);
        size_t length = strftime(buffer, size, pFormat, ptm);
        // Zero can also mean that the result really is empty, so the largest size accepts it
        // rather than trying on.
        if (length > 0 || size >= 64 * 1024) {
            result.ReleaseBuffer((int)length);
            return result;
        }
        result.ReleaseBuffer(0);
    }
    return CString();
}

} // namespace

// The cast of 24 to time_t widens the arithmetic from the hours outwards, so a large day count
// does not overflow an int. Example: 1 day, 2 hours, 3 minutes, 4 seconds is 4 + 60 * (3 + 60 *
// 26) = 93784.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + (time_t)24 * lDays)))
{
}

// Expands %D, %H, %M, %S and %% by hand, since strftime knows no spans. With GetDays() 1 and
// GetHours() 2, "%D:%H" gives "1:02".
CString CTimeSpan::Format(LPCSTR pFormat) const
{
    CString result;
    if (pFormat == NULL)
        return result;
    for (LPCSTR p = pFormat; *p != '\0'; ++p) {
        // A lone % at the very end is copied as it stands, which also keeps the switch below from
        // stepping past the terminator.
        if (*p != '%' || p[1] == '\0') {
            result += *p;
            continue;
        }
        CString field;
        switch (*++p) {
        case 'D': field.Format("%ld", GetDays()); break;
        case 'H': field.Format("%02d", GetHours()); break;
        case 'M': field.Format("%02d", GetMinutes()); break;
        case 'S': field.Format("%02d", GetSeconds()); break;
        case '%': field = '%'; break;
        // An unknown code stays in the text with its percent sign.
        default: field = CString('%') + *p; break;
        }
        result += field;
    }
    return result;
}

CTime PASCAL CTime::GetCurrentTime() { return CTime(::time(NULL)); }

// Takes local time. mktime normalises fields that are out of range, so 30 February 2023 becomes 2
// March 2023 instead of failing. A negative nDST leaves the daylight-saving decision to the
// runtime.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm fields = {};
    fields.tm_sec = nSec;
    fields.tm_min = nMin;
    fields.tm_hour = nHour;
    fields.tm_mday = nDay;
    fields.tm_mon = nMonth - 1;
    fields.tm_year = nYear - 1900;
    fields.tm_isdst = nDST;
    m_time = mktime(&fields);
    // mktime reports a time it cannot represent as -1; the constructor then throws, so no object
    // holds that value.
    if (m_time == (time_t)-1)
        AfxThrowInvalidArgException();
}

// Unpacks the DOS format: 7 bits of years since 1980, 4 of month, 5 of day, and seconds in steps
// of two. Date 0x5862 gives 44, 3 and 2, that is 2 March 2024.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0xF, wDosDate & 0x1F, wDosTime >> 11,
            (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)
{
}

// The weekday and the milliseconds of sysTime are not used.
CTime::CTime(const SYSTEMTIME& sysTime, int nDST)
    : CTime(sysTime.wYear, sysTime.wMonth, sysTime.wDay, sysTime.wHour, sysTime.wMinute, sysTime.wSecond,
            nDST)
{
}

static SYSTEMTIME LocalSystemTimeOf(const FILETIME& fileTime)
{
    FILETIME local;
    SYSTEMTIME fields = {};
    FileTimeToLocalFileTime(&fileTime, &local);
    FileTimeToSystemTime(&local, &fields);
    return fields;
}

CTime::CTime(const FILETIME& fileTime, int nDST) : CTime(LocalSystemTimeOf(fileTime), nDST) {}

// localtime returns a buffer owned by the runtime that later calls overwrite, so the fields are
// copied to the caller's. NULL means the time could not be converted or ptm was NULL.
struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    struct tm* fields = localtime(&m_time);
    if (fields == NULL || ptm == NULL)
        return NULL;
    *ptm = *fields;
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    struct tm* fields = gmtime(&m_time);
    if (fields == NULL || ptm == NULL)
        return NULL;
    *ptm = *fields;
    return ptm;
}

// Undoes the offsets of struct tm, whose years count from 1900 and months from 0. Weekdays need no
// shift, as both structures count from Sunday as 0. On failure timeDest is left unchanged.
BOOL CTime::GetAsSystemTime(SYSTEMTIME& timeDest) const
{
    struct tm fields;
    if (GetLocalTm(&fields) == NULL)
        return FALSE;
    timeDest.wYear = (WORD)(fields.tm_year + 1900);
    timeDest.wMonth = (WORD)(fields.tm_mon + 1);
    timeDest.wDayOfWeek = (WORD)fields.tm_wday;
    timeDest.wDay = (WORD)fields.tm_mday;
    timeDest.wHour = (WORD)fields.tm_hour;
    timeDest.wMinute = (WORD)fields.tm_min;
    timeDest.wSecond = (WORD)fields.tm_sec;
    timeDest.wMilliseconds = 0;
    return TRUE;
}

namespace {
// The member pointer picks the field, so the getters share one conversion. A failed conversion
// gives -1 before the getter adds its offset, so GetMonth then returns 0 and GetDay returns -1.
int LocalField(time_t value, int tm::*field)
{
    struct tm* fields = localtime(&value);
    return fields == NULL ? -1 : fields->*field;
}
} // namespace

int CTime::GetYear() const { return LocalField(m_time, &tm::tm_year) + 1900; }
int CTime::GetMonth() const { return LocalField(m_time, &tm::tm_mon) + 1; }
int CTime::GetDay() const { return LocalField(m_time, &tm::tm_mday); }
int CTime::GetHour() const { return LocalField(m_time, &tm::tm_hour); }
int CTime::GetMinute() const { return LocalField(m_time, &tm::tm_min); }
int CTime::GetSecond() const { return LocalField(m_time, &tm::tm_sec); }
// Runs from 1 for Sunday to 7 for Saturday, one more than tm_wday.
int CTime::GetDayOfWeek() const { return LocalField(m_time, &tm::tm_wday) + 1; }

CString CTime::Format(LPCSTR pFormat) const
{
    struct tm fields;
    return FormatTm(pFormat, GetLocalTm(&fields));
}

CString CTime::FormatGmt(LPCSTR pFormat) const
{
    struct tm fields;
    return FormatTm(pFormat, GetGmtTm(&fields));
}
