// The one tokenizing step of the 8-bit and the 16-bit tokenizer (internal).
#pragma once

// Cuts the next token from text at position: up to the separator (or including its
// first unit), or the rest of the text; 0 once the position has reached the end.
template<class STRING, class TEXT>
int NextToken(const STRING& text, int& position, STRING& token, TEXT separator, bool includeSeparator)
{
    const int length = text.GetLength();
    const int found = position <= length ? text.Find(separator, position) : -1;
    if (found >= 0)
    {
        const int end = includeSeparator ? found + 1 : found;
        token = text.Mid(position, end - position);
        position = found + 1;
        return 1;
    }
    if (position >= length)
        return 0;
    token = text.Mid(position);
    position = length;
    return 1;
}
