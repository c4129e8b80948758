/*
 * Turns the words of a command line or of an input line into calls on a core session. Tokenize
 * splits an input line, and RunOne takes one step's words from the list and leaves the index at
 * the next step, so a caller loops until the list is used up. The session's own result is passed
 * back unchanged, while a step that cannot be read is reported here and flagged apart from one
 * that ran and failed.
 */
#include "StepRunner.h"

#include <DemoItemTable.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Accepts a token only if strtol consumes it whole, so "12x" and an empty token are refused. An
// index past the end is refused too, which lets callers test for an argument without checking the
// size first.
bool ReadInt(const std::vector<std::string>& tokens, size_t index, long& out)
{
    if (index >= tokens.size() || tokens[index].empty())
        return false;
    char* end = nullptr;
    out = std::strtol(tokens[index].c_str(), &end, 10);
    return *end == '\0';
}

// A one-dimensional array of `count` elements of `type`, as a VARIANT.
COleVariant MakeArray(VARTYPE type, ULONG count, const std::vector<std::string>& tokens, size_t first)
{
    // The caller must have checked that `count` tokens follow `first`, as ParseValue does, because
    // they are read without a bounds check.
    SAFEARRAY* array = ::SafeArrayCreateVector(type, 0, count);
    for (LONG i = 0; array && i < static_cast<LONG>(count); ++i) {
        const std::string& token = tokens[first + static_cast<size_t>(i)];
        if (type == VT_I4) {
            LONG number = std::strtol(token.c_str(), nullptr, 10);
            ::SafeArrayPutElement(array, &i, &number);
        } else {
            CString text(token.c_str());
            // SafeArrayPutElement stores its own copy of the string, so this one is freed right
            // after.
            BSTR bstr = text.AllocSysString();
            ::SafeArrayPutElement(array, &i, bstr);
            ::SysFreeString(bstr);
        }
    }
    VARIANT raw;
    ::VariantInit(&raw);
    raw.vt = static_cast<VARTYPE>(VT_ARRAY | type);
    raw.parray = array;
    // COleVariant copies the array, so clearing `raw` destroys only the array built here.
    COleVariant value(raw);
    ::VariantClear(&raw);
    return value;
}

// "7,30,41": the items of a partial read.
std::vector<int> ReadItemList(const std::string& text)
{
    // An empty result stands for an unreadable list. "7,30,41" is cut at offsets 1, 4 and 7, the
    // last being the text's end.
    std::vector<int> items;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        char* end = nullptr;
        const long item = std::strtol(text.c_str() + start, &end, 10);
        // The number must reach exactly to the comma and lie within 1 to 255. In "7,,30" the
        // middle part is empty and parses as 0, so the whole list is refused.
        if (end != text.c_str() + comma || item <= 0 || item > 255)
            return {};
        items.push_back(static_cast<int>(item));
        start = comma + 1;
    }
    return items;
}

} // namespace

// The item list is built once here and serves both read-all and dump. The session is held by
// reference and must outlive the runner.
StepRunner::StepRunner(CoreSession& session, FILE* out, const std::string& password)
    : m_session(session), m_out(out), m_password(password), m_items(AllItems())
{
}

std::vector<int> StepRunner::AllItems()
{
    std::vector<int> items;
    // The table can list an id more than once. The first occurrence fixes its place in the order.
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
        if (std::find(items.begin(), items.end(), static_cast<int>(e->item)) == items.end())
            items.push_back(static_cast<int>(e->item));
    return items;
}

std::vector<std::string> StepRunner::Tokenize(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string token;
        // Quotes count only at the start of a token: ab"c d" gives the two tokens ab"c and d". A
        // pair of quotes with nothing between them still gives an empty token.
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Whatever follows a backslash is taken literally, so an escaped quote does not
                // end the token.
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                token += line[i];
            }
            ++i;  // the closing quote
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

// On success the index moves past the value; on failure it stays at the kind.
bool StepRunner::ParseValue(const std::vector<std::string>& tokens, size_t& index, COleVariant& value)
{
    if (index + 1 >= tokens.size())
        return false;
    const std::string kind = tokens[index];
    long number = 0;
    if (kind == "number" && ReadInt(tokens, index + 1, number)) {
        value = COleVariant(number, VT_I4);
        index += 2;
        return true;
    }
    if (kind == "text") {
        value = COleVariant(tokens[index + 1].c_str());
        index += 2;
        return true;
    }
    long count = 0;
    // The count must be covered by the remaining tokens. For "texts 2 a b" at index 0 the sum 0 +
    // 2 + 2 equals the 4 tokens, and the index ends at 4. A count of 0 gives an empty array.
    if ((kind == "numbers" || kind == "texts") && ReadInt(tokens, index + 1, count) && count >= 0 &&
        index + 2 + static_cast<size_t>(count) <= tokens.size()) {
        value = MakeArray(kind == "numbers" ? VT_I4 : VT_BSTR, static_cast<ULONG>(count), tokens, index + 2);
        index += 2 + static_cast<size_t>(count);
        return true;
    }
    return false;
}

bool StepRunner::RunOne(const std::vector<std::string>& tokens, size_t& index, bool& malformed)
{
    malformed = false;
    // The index must be within the list, which both loops in main.cpp check before the call.
    const std::string step = tokens[index++];
    if (step == "login")
        return m_session.LogIn(m_password.c_str());
    if (step == "read-all")
        return m_session.ReadItems(m_items);
    if (step == "read" && index < tokens.size()) {
        std::vector<int> items = ReadItemList(tokens[index++]);
        if (!items.empty())
            return m_session.ReadItems(items);
    }
    if (step == "dump") {
        m_session.Dump(m_items);
        return true;
    }
    long item = 0, row = 0, column = 0;
    if (step == "dump-item" && ReadInt(tokens, index, item)) {
        ++index;
        m_session.Dump({static_cast<int>(item)});
        return true;
    }
    if (step == "set" && ReadInt(tokens, index, item) && ReadInt(tokens, index + 1, row) &&
        ReadInt(tokens, index + 2, column)) {
        index += 3;
        COleVariant value;
        if (ParseValue(tokens, index, value))
            return m_session.Edit(static_cast<int>(item), static_cast<int>(row), static_cast<int>(column), value);
    }
    if (step == "undo")
        return m_session.Undo();
    if (step == "update")
        return m_session.Update();
    if (step == "pending") {
        m_session.ReportPending();
        return true;
    }
    if (step == "logout")
        return m_session.LogOut();
    // Unknown steps end here, and so do known ones whose arguments did not parse. The index may
    // already be past some of those arguments, so the start of the next step is uncertain and
    // RunArguments stops even with --keep-going.
    std::fprintf(m_out, "error cannot read step %s\n", step.c_str());
    std::fflush(m_out);
    malformed = true;
    return false;
}
