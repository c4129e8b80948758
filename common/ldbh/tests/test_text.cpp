// Escapes and parts of texts as the language database stores them.
#include <gtest/gtest.h>
#include "LdbhText.h"

TEST(UnescapeText, ResolvesOnlyTheThreeEscapes)
{
    struct Case
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"&Open\\tCtrl+O", "&Open\tCtrl+O"},
        {"line\\nnext\\rend", "line\nnext\rend"},
        {"ends in a backslash\\", "ends in a backslash\\"},
        {"C:\\data\\x", "C:\\data\\x"},  // \d and \x are no escapes
        {"C:\\temp", "C:\temp"},        // but \t is, wherever it stands
        {"a\\\\b", "a\\\\b"},           // a backslash before a backslash stays
        {"", ""},
    };
    for (const Case& c : cases)
    {
        CString text(c.stored);
        UnescapeText(text);
        EXPECT_STREQ(c.shown, text) << c.stored;
    }
}

TEST(ExtractTextPart, GivesOnePartWithoutMnemonics)
{
    struct Case
    {
        const char* source;
        int index;
        const char* part;
    } cases[] = {
        {"&Open\\tCtrl+O", 0, "Open"},
        {"&Open\\tCtrl+O", 1, "Ctrl+O"},
        {"&Open\\tCtrl+O", 5, "Ctrl+O"},  // fewer parts: the last one
        {"Opens a file\nOpen", 1, "Open"},
        {"Save && Exit", 0, "Save & Exit"},
        {"Trailing&", 0, "Trailing"},
        {"a\\rb\\nc", 2, "c"},
        {"", 0, ""},
        {"", 3, ""},
    };
    for (const Case& c : cases)
    {
        CString part("old");
        ExtractTextPart(part, c.source, c.index);
        EXPECT_STREQ(c.part, part) << c.source << " #" << c.index;
    }
}
