// The plain text a list puts on the clipboard and reads back from other programs:
// cells of a row separated by TAB, rows by CR LF, no line end after the last row.
#pragma once
#include <afx.h>
#include <vector>

namespace ListClipboardText {

typedef std::vector<CString> CRowTexts;

// Rows without texts give no line.
CString Build(const std::vector<CRowTexts>& rows);
// Lines end at a CR (with its LF when one follows); each line is split at TABs and its
// empty fields are dropped, so the fields after them move up; a line without fields
// gives no row. A final lone CR ends the text without reading past it.
std::vector<CRowTexts> Parse(const char* text);
// The text of a clipboard block: up to its first NUL, or its whole size when another
// program put text there without one.
CString FromBlock(const char* block, size_t size);

}  // namespace ListClipboardText
