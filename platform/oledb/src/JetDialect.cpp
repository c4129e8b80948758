/*
 * Renames calls to IsNull in a statement to the function that the data source registers on its
 * connection. One pass from left to right copies quoted texts and bracketed names whole and
 * compares complete words, ignoring case. All other characters pass through unchanged.
 */
#include "JetDialect.h"
#include <ctype.h>
#include <string.h>

namespace oledb {

const char kJetIsNullFunction[] = "jet_isnull";

namespace {
bool IsWordCharacter(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}
}  // namespace

std::string TranslateJetDialect(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    size_t i = 0;
    while (i < sql.size())
    {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '[')  // copied unchanged up to its end
        {
            char close = c == '[' ? ']' : c;
            // A doubled quote needs no special case: 'it''s' is copied as two adjoining pieces.
            // Without a closing mark, the rest is copied.
            size_t end = sql.find(close, i + 1);
            end = end == std::string::npos ? sql.size() : end + 1;
            out.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (IsWordCharacter(c))
        {
            size_t end = i;
            while (end < sql.size() && IsWordCharacter(sql[end]))
                ++end;
            std::string word = sql.substr(i, end - i);
            size_t next = end;
            while (next < sql.size() && isspace(static_cast<unsigned char>(sql[next])))
                ++next;
            // IsNull (a) becomes jet_isnull (a), but a column named IsNull without a parenthesis
            // stays.
            bool isCall = next < sql.size() && sql[next] == '(';
            out += (isCall && strcasecmp(word.c_str(), "IsNull") == 0) ? kJetIsNullFunction : word;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace oledb
