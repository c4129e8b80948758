// Text helpers of the language database.
#pragma once
#include <afx.h>

// Replaces the two-character escapes backslash-t, -n and -r by TAB, LF and CR.
// Any other backslash stays as it is; a backslash at the end stays too.
void UnescapeText(CString& text);

// One part of a text with its escapes resolved and its mnemonic ampersands removed
// ("&&" gives one "&"). TAB, LF and CR separate the parts; index 0 is the first.
// A text with fewer parts gives its last part; an empty text gives an empty one.
void ExtractTextPart(CString& part, LPCTSTR source, int index);
