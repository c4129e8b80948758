/*
 * Puts dial strings and destination codes together from plain text, with no state between calls.
 * Build expects a code that has already been through StripPrefixes, while NormaliseDestinationCode
 * strips for itself and then puts the prefix of the wanted kind in front.
 */
#include "DialString.h"

namespace DialString {

bool StartsWith(const CString& code, const CString& prefix)
{
    return code.GetLength() >= prefix.GetLength() && code.Left(prefix.GetLength()) == prefix;
}

CString StripPrefixes(const CString& code, const CString& national, const CString& international)
{
    CString stripped = code;
    // The national test runs on what the international one left, so with "0" and "00" a code
    // "00049" first becomes "049" and then "49".
    if (StartsWith(stripped, international))
        stripped = stripped.Mid(international.GetLength());
    if (StartsWith(stripped, national))
        stripped = stripped.Mid(national.GetLength());
    return stripped;
}

CString Build(int structure, int kind, const CString& carrier, const CString& strippedCode,
              const CString& national, const CString& international)
{
    if (structure < StructurePrefixCarrierCode || structure > StructurePrefixCodeCarrier || kind < KindPlain ||
        kind > KindInternational)
        return carrier + strippedCode;
    CString prefix = kind == KindNational ? national : kind == KindInternational ? international : CString();
    // With carrier "555", national prefix "0" and stripped code "89", kind 1 gives "055589" for
    // structure 0, "555089" for 1 and "089555" for 2.
    switch (structure) {
    case StructureCarrierPrefixCode:
        return carrier + prefix + strippedCode;
    case StructurePrefixCodeCarrier:
        return prefix + strippedCode + carrier;
    default:
        return prefix + carrier + strippedCode;
    }
}

bool NormaliseDestinationCode(CString& code, int kind, const CString& national, const CString& international,
                              int maxLength, bool& truncated)
{
    const CString original = code;
    switch (kind) {
    case KindPlain:
        if (!StartsWith(code, national) && !StartsWith(code, international))
            return false;
        code = StripPrefixes(code, national, international);
        return code != original;
    case KindNational:
        // With "0" and "00" an international code also begins with the national prefix, so "0049"
        // must not pass as national already.
        if (StartsWith(code, national) && !StartsWith(code, international))
            return false;
        code = national + StripPrefixes(code, national, international);
        // The new prefix can meet a zero left in the code: "00005" strips to "05" and becomes
        // "005", which reads as international. The second pass makes it "05".
        if (StartsWith(code, international))
            code = national + StripPrefixes(code, national, international);
        break;
    case KindInternational:
        if (StartsWith(code, international))
            return false;
        code = international + StripPrefixes(code, national, international);
        if (StartsWith(code, national))
            code = international + StripPrefixes(code, national, international);
        break;
    default:
        return false;
    }
    // The flag is raised here but not lowered, so the caller sets it to false beforehand.
    if (maxLength >= 0 && code.GetLength() > maxLength) {
        code = code.Left(maxLength);
        truncated = true;
    }
    return code != original;
}

}  // namespace DialString
