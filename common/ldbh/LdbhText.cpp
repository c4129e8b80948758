/*
 * Turns stored database text into display text. ExtractTextPart resolves the escapes first, then
 * drops the mnemonic ampersands, and only then cuts at TAB, LF or CR, so an escaped separator
 * splits the text just as a real one does.
 */
#include "LdbhText.h"
#include <string>

void UnescapeText(CString& text)
{
    std::string out;
    LPCTSTR in = text;
    for (int i = 0; in[i] != '\0'; ++i)
    {
        if (in[i] == '\\')
        {
            char next = in[i + 1];
            if (next == '\0')  // a backslash at the end ends the walk and stays
            {
                out += '\\';
                break;
            }
            if (next == 't' || next == 'n' || next == 'r')
            {
                out += next == 't' ? '\t' : next == 'n' ? '\n' : '\r';
                ++i;
                continue;
            }
        }
        out += in[i];
    }
    // Assigned only after the walk, because in points at the characters of text itself.
    text = out.c_str();
}

namespace {

// "&&" becomes "&"; an "&" before another character goes; a last "&" ends the text.
std::string RemoveMnemonics(LPCTSTR in)
{
    std::string out;
    for (int i = 0; in[i] != '\0'; ++i)
    {
        if (in[i] != '&')
        {
            out += in[i];
            continue;
        }
        if (in[i + 1] == '\0')
            break;
        if (in[i + 1] == '&')
        {
            out += '&';
            ++i;
        }
    }
    return out;
}

bool IsPartSeparator(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void ExtractTextPart(CString& part, LPCTSTR source, int index)
{
    CString text(source != NULL ? source : "");
    UnescapeText(text);
    std::string plain = RemoveMnemonics(text);

    size_t start = 0;
    for (int i = 0; i < index; ++i)
    {
        size_t separator = start;
        while (separator < plain.size() && !IsPartSeparator(plain[separator]))
            ++separator;
        // start stays at the beginning of the last part found, so a too large index still gives
        // text.
        if (separator >= plain.size())  // fewer parts: the last one
            break;
        start = separator + 1;
    }
    // For "&Open\tCtrl+O" stored with the escape and index 1, plain is "Open", TAB, "Ctrl+O";
    // start is 5 and the part runs to the end.
    size_t end = start;
    while (end < plain.size() && !IsPartSeparator(plain[end]))
        ++end;
    part = plain.substr(start, end - start).c_str();
}
