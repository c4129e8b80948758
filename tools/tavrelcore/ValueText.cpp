/*
 * Writes a VARIANT as a single line of text: the kind, then the value or, for an array, the
 * element count and the elements. DescribeVariant picks the form by the variant's type, and
 * strings pass through Narrow and then QuotedReportText. Types it has no form for, and arrays it
 * cannot read, come out as "other" with the type number.
 */
#include "ValueText.h"

#include <cstdio>
#include <sstream>

namespace {

std::string Narrow(BSTR text)
{
    // A null BSTR is a valid way to write an empty string.
    if (!text)
        return std::string();
    const int length = static_cast<int>(::SysStringLen(text));
    // The first call only measures. With an explicit length the size includes no terminator, and
    // an empty string gives 0, which skips the second call.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, length, NULL, 0, NULL, NULL);
    std::string out(static_cast<size_t>(size), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text, length, &out[0], size, NULL, NULL);
    return out;
}

// The elements of a one-dimensional array, each through `describe`.
template <typename Element, typename Describe>
bool DescribeArray(SAFEARRAY* array, const char* kind, Describe describe, std::ostringstream& out)
{
    if (!array || ::SafeArrayGetDim(array) != 1)
        return false;
    LONG lower = 0, upper = -1;
    ::SafeArrayGetLBound(array, 1, &lower);
    ::SafeArrayGetUBound(array, 1, &upper);
    // Both bounds are inclusive: 0 to 1 gives 2 elements, and an empty array, 0 to -1, gives 0.
    out << kind << ' ' << (upper - lower + 1);
    for (LONG i = lower; i <= upper; ++i) {
        Element element{};
        // A failure here leaves a partial line in `out`; DescribeVariant drops it and uses its
        // fallback.
        if (FAILED(::SafeArrayGetElement(array, &i, &element)))
            return false;
        out << ' ' << describe(element);
    }
    return true;
}

} // namespace

std::string QuotedReportText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        // Escaping the backslash keeps a literal backslash followed by n distinct from a line
        // break.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string DescribeVariant(const VARIANT& value)
{
    std::ostringstream out;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return "empty";
    case VT_I4:
        out << "number " << value.lVal;
        return out.str();
    case VT_I2:
        out << "number " << value.iVal;
        return out.str();
    case VT_UI1:
        // Without the cast the stream would write a character, "A" instead of 65.
        out << "number " << static_cast<int>(value.bVal);
        return out.str();
    case VT_BSTR:
        return "text " + QuotedReportText(Narrow(value.bstrVal));
    case VT_ARRAY | VT_I4:
        if (DescribeArray<LONG>(value.parray, "numbers", [](LONG n) { return std::to_string(n); }, out))
            return out.str();
        break;
    case VT_ARRAY | VT_BSTR:
        if (DescribeArray<BSTR>(value.parray, "texts",
                                [](BSTR t) {
                                    // SafeArrayGetElement hands out a copy of each string, so it
                                    // is freed once its text is taken.
                                    std::string text = QuotedReportText(Narrow(t));
                                    ::SysFreeString(t);
                                    return text;
                                },
                                out))
            return out.str();
        break;
    default:
        break;
    }
    char other[32];
    // A double, type 5, gives "other 5"; an unreadable array of VT_I4 gives "other 8195", that is
    // 8192 + 3.
    std::snprintf(other, sizeof other, "other %u", static_cast<unsigned>(value.vt));
    return other;
}
