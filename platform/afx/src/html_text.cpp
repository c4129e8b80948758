// The readable text of an HTML page, for views that have no HTML engine.
#include "afx/htmlview.h"
#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Compares no more than the prefix's length and stops at the end of p, so it can be called near
// the end of the text.
bool StartsWithNoCase(const char* p, const char* prefix) { return _strnicmp(p, prefix, strlen(prefix)) == 0; }

// Tags whose end (or which alone) break the line.
bool IsBlockTag(const CString& name)
{
    static const char* const blocks[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                                         "table", "ul", "ol", "title", "hr", "dt", "dd", "pre", "blockquote"};
    for (const char* block : blocks) {
        if (name.CompareNoCase(block) == 0)
            return true;
    }
    return false;
}

// Appends the character an entity stands for; p points after '&'. Returns the length read.
int DecodeEntity(const char* p, CString& out)
{
    // The names include the semicolon and are matched by case, so "&amp" without one stays as
    // written.
    static const struct {
        const char* name;
        char ch;
    } entities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}, {"nbsp;", ' '}};
    for (const auto& e : entities) {
        if (strncmp(p, e.name, strlen(e.name)) == 0) {
            out += e.ch;
            return (int)strlen(e.name);
        }
    }
    if (p[0] == '#') {
        char* pEnd = NULL;
        // For "#65;" strtol reads 65 and stops at the semicolon, so 'A' is appended and 4 is
        // returned; "#x41;" gives the same letter and 5.
        long code = (p[1] == 'x' || p[1] == 'X') ? strtol(p + 2, &pEnd, 16) : strtol(p + 1, &pEnd, 10);
        // Only codes that fit one char are taken; others fall through to the plain ampersand.
        if (pEnd != NULL && *pEnd == ';' && code > 0 && code < 256) {
            out += (char)code;
            return (int)(pEnd - p) + 1;
        }
    }
    // Zero means nothing after the ampersand was used, so the caller copies what follows as
    // ordinary text.
    out += '&';
    return 0;
}

void AppendText(CString& out, char ch)
{
    // Runs of blanks become one; none at the start of a line.
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
        if (!out.IsEmpty() && out[out.GetLength() - 1] != ' ' && out[out.GetLength() - 1] != '\n')
            out += ' ';
        return;
    }
    out += ch;
}

void BreakLine(CString& out)
{
    // Blanks go first so that the test sees the real end of the line. In "</p><p>" the second tag
    // then finds the newline and adds nothing.
    out.TrimRight(' ');
    if (!out.IsEmpty() && out[out.GetLength() - 1] != '\n')
        out += "\r\n";
}

}  // namespace

// Walks the page once, with p at the next unread character. Tags are dropped or become line
// breaks, and text goes to the title or the body depending on inTitle.
CString AfxHtmlToText(LPCTSTR lpszHtml, CString* pTitle)
{
    CString out;
    CString title;
    bool inTitle = false;
    for (const char* p = lpszHtml; *p != '\0';) {
        if (*p == '<') {
            if (StartsWithNoCase(p, "<!--")) {
                const char* pEnd = strstr(p, "-->");
                // An unclosed comment swallows the rest of the page.
                p = pEnd != NULL ? pEnd + 3 : p + strlen(p);
                continue;
            }
            const char* pEnd = strchr(p, '>');
            if (pEnd == NULL)
                break;
            bool closing = p[1] == '/';
            const char* pName = p + (closing ? 2 : 1);
            // Digits count so that "h1" is read whole; a tag such as "<!DOCTYPE" gives an empty
            // name.
            int nLen = 0;
            while (pName[nLen] != '\0' && isalnum((unsigned char)pName[nLen]))
                nLen++;
            CString name(pName, nLen);
            p = pEnd + 1;
            if (!closing && (name.CompareNoCase("script") == 0 || name.CompareNoCase("style") == 0)) {
                // Their contents are not text.
                CString strEnd = "</" + name;
                const char* q = p;
                // A script may contain '<' itself, so only its own end tag stops the skip.
                while (*q != '\0' && !StartsWithNoCase(q, strEnd))
                    q++;
                pEnd = strchr(q, '>');
                p = pEnd != NULL ? pEnd + 1 : q + strlen(q);
                continue;
            }
            if (name.CompareNoCase("title") == 0)
                inTitle = !closing;
            if (IsBlockTag(name))
                BreakLine(out);
            continue;
        }
        CString& target = inTitle ? title : out;
        if (*p == '&') {
            // One for the ampersand plus the entity's length: "&lt;" moves p by 4. Decoded
            // characters bypass AppendText, so repeated "&nbsp;" blanks inside a line are kept.
            p += 1 + DecodeEntity(p + 1, target);
            continue;
        }
        if (inTitle)
            title += *p;
        else
            AppendText(out, *p);
        p++;
    }
    out.TrimRight();
    out.TrimLeft();
    if (pTitle != NULL) {
        title.TrimLeft();
        title.TrimRight();
        *pTitle = title;
    }
    return out;
}
