// The checks of text typed into or pasted over a bound edit, as functions of the
// text (and caret) alone, so that every rule can be tried without a window. The
// value exchange applies them to edits and sounds the beeps they ask for.
#pragma once
#include <afx.h>

namespace EditText {

// Character sets of the checks (bytes of the edit's ANSI text).
enum ECharSet {
    SetNameChars,     // digits, letters, '$', space, pound and euro signs
    SetDigits,        // digits
    SetDialDigits,    // digits, '#' and '*' anywhere
    SetDialString,    // digits; '*' or '#' only as the first character
    SetAlphanumeric,  // digits, letters, space
};

// What the cached value type of the item allows of a text.
struct CLimits {
    enum EKind {
        NotCached,   // type 255: nothing is checked
        Unchecked,   // no rule for the type (basic, or a number base that is not 241 or 242)
        Number,      // a number from 0 to maxNumber
        Restricted,  // at most maxCount characters, decimals places after a '.'
    };
    EKind kind = NotCached;
    long maxNumber = 0;
    int maxCount = 0;
    int decimals = 0;

    static CLimits Of(EKind kind) { CLimits limits; limits.kind = kind; return limits; }
    static CLimits NumberUpTo(long maxNumber) { CLimits limits; limits.kind = Number; limits.maxNumber = maxNumber; return limits; }
    static CLimits Text(int maxCount, int decimals) { CLimits limits; limits.kind = Restricted; limits.maxCount = maxCount; limits.decimals = decimals; return limits; }
};

// Which checks a control record asks for (its function codes).
struct CChecks {
    bool allowEmpty = false;
    bool decimal = false;
    bool nameChars = false;
    bool dialString = false;
    bool digits = false;
    bool dialDigits = false;
    bool alphanumeric = false;
};

// Whether character `index` of a text may stand there in the set.
bool IsAllowed(ECharSet set, unsigned char ch, int index);
// Index of the first character outside the set, -1 when every one belongs.
int FindRejected(const CString& text, ECharSet set);
// Index of the first character that is neither a digit nor the first '.', -1 when none.
int FindRejectedDecimal(const CString& text);

// A whole number text: every character a digit, the value from low to high. Texts
// such as "12x", "abc", "" or "99999999999" are no numbers.
bool ParseNumber(const char* text, long low, long high, long& value);

// A cutting filter (digits, dial digits, dial string) run over an edit's text.
struct CCut {
    CString text;        // the trimmed text, cut before its first rejected character
    bool scanned = false;
    bool cut = false;    // a character was rejected (one beep)
};
// lastFiltered is the text the same filter left in the same edit last time: a text
// equal to it is not scanned again.
CCut Cut(const CString& windowText, ECharSet set, const CString& lastFiltered);
// The filter's answer. Only an edit of the plain dialog style (child, visible, tab
// stop, auto scroll and nothing else) is told false; others are always told true.
bool CutAccepts(const CCut& cut, ECharSet set, bool plainStyle);

// Typing into a decimal edit: text and caret after the filter.
struct CDecimal {
    CString text;
    int caret = 0;
    bool changed = false;  // text was shortened
    bool beep = false;     // a character outside the set was removed
    bool accepted = true;  // false when a character outside the set was removed
};
CDecimal FilterDecimal(const CString& text, int caret, const CLimits& limits);

// The typing range check of an edit without the decimal function.
struct CRange {
    CString text;          // cut to the max count of a restricted type
    bool cut = false;
    bool accepted = true;
    bool beep = false;     // refused for a character that is no digit (not for the range)
};
CRange CheckNumberRange(const CString& text, const CLimits& limits);

// A pasted text: true when it may stand unchanged, else false after it was emptied
// or cut; beeps counts the rejections to sound.
bool CheckPasted(const CChecks& checks, CString& text, const CLimits& limits, int& beeps);

// The typing checks that need no caret: the name and alphanumeric checks leave the
// text as it is and answer whether it may stand (an empty text may).
bool CheckChars(const CString& text, ECharSet set);

}  // namespace EditText
