// Every text id that the program's code asks for has an English text in the
// program's string table. The list comes from a scan of the sources at build time;
// an id that the program's language sources lack is listed with -1.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct UsedTextId
{
    const char* name;
    int id;
    const char* file;
};

const UsedTextId kUsed[] = {
#include USED_TEXT_IDS
    {nullptr, 0, nullptr}};

}  // namespace

TEST(TextIds, EveryIdTheCodeUsesIsInTheEnglishStringTable)
{
    for (const UsedTextId* used = kUsed; used->name != nullptr; ++used)
    {
        ASSERT_GE(used->id, 0) << used->name << " (used in " << used->file << ") is not in the texts of "
                               << PROGRAM_NAME << ": add it to its language sources";
        const WCHAR* text = nullptr;
        int length = LoadStringW(GetModuleHandleA(NULL), static_cast<UINT>(used->id),
                                 reinterpret_cast<LPWSTR>(&text), 0);
        EXPECT_GT(length, 0) << used->name << " = " << used->id << " has no English text in the string table";
    }
}
