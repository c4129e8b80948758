/*
 * Converts between rows of cell texts and tab-separated clipboard text. FromBlock bounds a raw
 * block and yields a string, Parse cuts such text into rows, and Build does the reverse. A round
 * trip need not restore the column positions, because Parse drops empty fields.
 */
#include "ListClipboardText.h"
#include <cstring>

namespace ListClipboardText {

CString Build(const std::vector<CRowTexts>& rows)
{
    CString text;
    bool firstLine = true;
    for (const CRowTexts& row : rows) {
        if (row.empty())
            continue;
        if (!firstLine)
            text += "\r\n";
        // Cleared only once a row has been written, so leading empty rows cause no line break at
        // the start.
        firstLine = false;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += row[i];
        }
    }
    return text;
}

namespace {

CRowTexts SplitFields(const char* begin, const char* end)
{
    CRowTexts fields;
    const char* field = begin;
    for (const char* p = begin;; ++p) {
        // The end test comes before the read, so the character at end is never examined as part of
        // the field. "a", TAB, TAB, "b" gives the two fields "a" and "b".
        if (p == end || *p == '\t') {
            if (p > field)
                fields.push_back(CString(field, static_cast<int>(p - field)));
            if (p == end)
                break;
            field = p + 1;
        }
    }
    return fields;
}

}  // namespace

std::vector<CRowTexts> Parse(const char* text)
{
    std::vector<CRowTexts> rows;
    if (!text)
        return rows;
    const char* line = text;
    const char* end = text + std::strlen(text);
    while (line < end) {
        // Only a CR is searched for: an LF without one stays inside its field.
        const char* cr = static_cast<const char*>(std::memchr(line, '\r', end - line));
        const char* lineEnd = cr ? cr : end;
        CRowTexts fields = SplitFields(line, lineEnd);
        if (!fields.empty())
            rows.push_back(fields);
        if (!cr)
            break;
        line = cr + 1;
        if (line < end && *line == '\n')
            ++line;
    }
    return rows;
}

CString FromBlock(const char* block, size_t size)
{
    if (!block)
        return CString();
    const void* nul = std::memchr(block, '\0', size);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - block) : size;
    return CString(block, static_cast<int>(length));
}

}  // namespace ListClipboardText
