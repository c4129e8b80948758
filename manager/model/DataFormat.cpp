/*
 * Rewrites a text in place by the kind and format given to SetFormat, then turns each character
 * into an asterisk when the mask is on. The format must fit the kind: one int for 1, one string
 * for 2, two ints for 3. Any other kind leaves the text as it is before masking.
 */
#include "DataFormat.h"
#include <stdlib.h>
#include <string.h>

bool CDataFormat::SetFormat(int kind, const char* format, int extra, bool mask)
{
    m_kind = kind;
    m_format = format ? format : "";
    m_extra = extra;
    m_mask = mask;
    return mask;
}

namespace {

// True when the whole text is a base-10 integer.
bool ReadWholeInteger(const CString& text, long& number)
{
    const char* begin = text;
    if (!*begin)
        return false;
    char* end = nullptr;
    number = strtol(begin, &end, 10);
    // Leading blanks pass but trailing ones do not: " 12" is read, "12 " is refused and stays
    // unformatted.
    return end != begin && *end == '\0';
}

} // namespace

void CDataFormat::FormatValue(CString& text) const
{
    switch (m_kind) {
    case 1: {
        long number = 0;
        if (ReadWholeInteger(text, number)) {
            CString out;
            // With format "%03d" and extra 1, "7" becomes "008".
            out.Format(m_format, static_cast<int>(number + m_extra));
            text = out;
        }
        break;
    }
    case 2: {
        CString out;
        out.Format(m_format, static_cast<const char*>(text));
        text = out;
        break;
    }
    case 3:
        if (text.GetLength() >= 4) {
            // "0930" gives 9 and 30; characters after the fourth are ignored.
            int first = atoi(text.Left(2));
            int second = atoi(text.Mid(2, 2));
            CString out;
            out.Format(m_format, first, second);
            text = out;
        } else {
            text = "-";
        }
        break;
    default:
        break;
    }
    if (m_mask) {
        // Taken after formatting, so the asterisks match the formatted length.
        int length = text.GetLength();
        text.Empty();
        for (int i = 0; i < length; ++i)
            text += '*';
    }
}
