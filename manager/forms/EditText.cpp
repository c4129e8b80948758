/*
 * Checks and corrects the text of edit controls, both while it is typed and when it is pasted.
 * Typed text goes through Cut, whose result CutAccepts then judges, or through FilterDecimal,
 * which takes out one character per call; CheckPasted applies a chosen group of checks to a whole
 * text and changes it in place. The character tests all rest on IsAllowed and IsDigit. No state is
 * kept: the caller supplies the last filtered text, the caret and the beep counter.
 */
#include "EditText.h"

namespace EditText {

namespace {

bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// The pound and euro signs of the Windows Western code page.
const unsigned char kPound = 0xA3;
const unsigned char kEuro = 0x80;

CString Trimmed(const CString& text)
{
    CString copy(text);
    copy.TrimLeft();
    copy.TrimRight();
    return copy;
}

}  // namespace

// The index matters to SetDialString alone, where # and * may only lead: "*21" passes, "2*1" is
// rejected at 1. Characters must arrive as unsigned char, because kPound and kEuro lie above 0x7F,
// where a plain char can be negative and would not match.
bool IsAllowed(ECharSet set, unsigned char ch, int index)
{
    switch (set) {
    case SetNameChars:
        return IsDigit(ch) || IsLetter(ch) || ch == '$' || ch == ' ' || ch == kPound || ch == kEuro;
    case SetDigits:
        return IsDigit(ch);
    case SetDialDigits:
        return IsDigit(ch) || ch == '#' || ch == '*';
    case SetDialString:
        return IsDigit(ch) || (index == 0 && (ch == '#' || ch == '*'));
    case SetAlphanumeric:
        return IsDigit(ch) || IsLetter(ch) || ch == ' ';
    }
    return false;
}

int FindRejected(const CString& text, ECharSet set)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsAllowed(set, static_cast<unsigned char>(text[i]), i))
            return i;
    return -1;
}

int FindRejectedDecimal(const CString& text)
{
    // One point is allowed, so "1.2.3" is rejected at index 3. No digit is required: an empty text
    // and "." both pass.
    bool point = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (IsDigit(ch))
            continue;
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        return i;
    }
    return -1;
}

bool ParseNumber(const char* text, long low, long high, long& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    long long number = 0;
    for (const char* p = text; *p; ++p) {
        if (!IsDigit(static_cast<unsigned char>(*p)))
            return false;
        number = number * 10 + (*p - '0');
        // Testing after every digit ends the loop long before number could overflow, however long
        // the text is: with high 255, "2555" stops at its fourth digit. On any failure value stays
        // untouched.
        if (number > high)
            return false;
    }
    if (number < low)
        return false;
    value = static_cast<long>(number);
    return true;
}

CCut Cut(const CString& windowText, ECharSet set, const CString& lastFiltered)
{
    CCut result;
    result.text = Trimmed(windowText);
    // A text equal to the last filtered one returns with scanned unset, and CutAccepts uses that
    // to tell it from a text that was scanned and found good.
    if (result.text == lastFiltered)
        return result;
    result.scanned = true;
    // Cutting before the first rejected character leaves only accepted ones, so a
    // second scan over the shorter text finds nothing more.
    const int rejected = FindRejected(result.text, set);
    if (rejected >= 0) {
        result.text = result.text.Left(rejected);
        result.cut = true;
    }
    return result;
}

bool CutAccepts(const CCut& cut, ECharSet set, bool plainStyle)
{
    if (!plainStyle)
        return true;
    // In the plain style only a newly scanned text that needed no cut is accepted, and an empty
    // one only for SetDialDigits.
    if (!cut.scanned || cut.cut)
        return false;
    return set == SetDialDigits || !cut.text.IsEmpty();
}

CDecimal FilterDecimal(const CString& text, int caret, const CLimits& limits)
{
    CDecimal result;
    result.text = text;
    result.caret = caret;
    const int rejected = FindRejectedDecimal(text);
    // Only the first rejected character is removed and the caret goes to its place: "1a2" becomes
    // "12" with the caret at 1.
    if (rejected >= 0) {
        result.text.Delete(rejected);
        result.caret = rejected;
        result.changed = true;
        result.beep = true;
        result.accepted = false;
        return result;
    }
    if (limits.kind != CLimits::Restricted || text.IsEmpty())
        return result;
    const int point = text.Find('.');
    const int integerDigits = point < 0 ? text.GetLength() : point;
    const int fractionDigits = point < 0 ? 0 : text.GetLength() - point - 1;
    // maxCount includes the point. With maxCount 6 and 2 decimals there is room for 6 - 2 - 1 = 3
    // integer digits, so "1234" with the caret at 4 loses its last digit even though it has no
    // point yet.
    if (integerDigits <= limits.maxCount - limits.decimals - 1 && fractionDigits <= limits.decimals)
        return result;
    // The character just typed stands before the caret; with the caret at the start
    // (or beyond the text) the nearest character is taken instead.
    int removed = caret - 1;
    if (removed < 0)
        removed = 0;
    if (removed > text.GetLength() - 1)
        removed = text.GetLength() - 1;
    result.text.Delete(removed);
    result.caret = removed;
    result.changed = true;
    return result;
}

CRange CheckNumberRange(const CString& text, const CLimits& limits)
{
    CRange result;
    result.text = text;
    switch (limits.kind) {
    case CLimits::NotCached:
    case CLimits::Unchecked:
        break;
    case CLimits::Number: {
        long value = 0;
        result.accepted = text.IsEmpty() || ParseNumber(text, 0, limits.maxNumber, value);
        // Only a wrong character beeps. With maxNumber 255, "300" is refused silently and "3x"
        // with a beep.
        result.beep = !result.accepted && FindRejected(text, SetDigits) >= 0;
        break;
    }
    case CLimits::Restricted:
        if (text.GetLength() > limits.maxCount) {
            result.text = text.Left(limits.maxCount < 0 ? 0 : limits.maxCount);
            result.cut = true;
        }
        break;
    }
    return result;
}

bool CheckChars(const CString& text, ECharSet set) { return FindRejected(text, set) < 0; }

namespace {

// A pasted text outside the set is emptied (digits and dial texts are trimmed first).
bool PastedInSet(CString& text, ECharSet set, int& beeps)
{
    // The trimmed text replaces the caller's even when the check then passes.
    if (set == SetDigits || set == SetDialDigits || set == SetDialString)
        text = Trimmed(text);
    if (CheckChars(text, set))
        return true;
    text.Empty();
    ++beeps;
    return false;
}

bool TrimDecimalText(CString& text, const CLimits& limits, int& beeps)
{
    if (FindRejectedDecimal(text) >= 0) {
        text.Empty();
        ++beeps;
        return false;
    }
    if (limits.kind != CLimits::Restricted)
        return true;
    bool unchanged = true;
    const int point = text.Find('.');
    // With 2 decimals "3.14159" becomes "3.14". The fraction is shortened first, so the length
    // limit below applies to what remains. A shortened text is kept, but the function returns
    // false for it.
    if (point >= 0 && text.GetLength() - point - 1 > limits.decimals) {
        text = text.Left(point + 1 + limits.decimals);
        unchanged = false;
    }
    if (text.GetLength() > limits.maxCount) {
        text = text.Left(limits.maxCount < 0 ? 0 : limits.maxCount);
        unchanged = false;
    }
    return unchanged;
}

bool CheckRangeText(CString& text, const CLimits& limits)
{
    const CRange range = CheckNumberRange(text, limits);
    text = range.text;
    return range.accepted && !range.cut;
}

}  // namespace

bool CheckPasted(const CChecks& checks, CString& text, const CLimits& limits, int& beeps)
{
    // The checks run in this order and stop at the first failure, so a paste that fails several of
    // them beeps once.
    const struct {
        bool wanted;
        ECharSet set;
    } sets[] = {
        {checks.nameChars, SetNameChars},   {checks.dialString, SetDialString}, {checks.digits, SetDigits},
        {checks.dialDigits, SetDialDigits}, {checks.alphanumeric, SetAlphanumeric},
    };
    bool passed = true;
    for (const auto& check : sets) {
        if (check.wanted && !PastedInSet(text, check.set, beeps)) {
            passed = false;
            break;
        }
    }
    if (passed && checks.decimal)
        return TrimDecimalText(text, limits, beeps);
    // The range check stands left of && so that it still runs, on the emptied text, after a
    // character check has failed.
    return CheckRangeText(text, limits) && passed;
}

}  // namespace EditText
