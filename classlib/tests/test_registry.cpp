// Registry wrappers and file path comparison.
#include <gtest/gtest.h>
#include "tolbak/Registry.h"
#include <stdio.h>
#include <string>

namespace {

// A key of this process alone: another test process (the case's heap-checked twin) may
// run beside it.
const std::string testKeyName = "Software\\TolbakRegistryTest-" + std::to_string(GetCurrentProcessId());
// Points into testKeyName, which is defined before it and so is built first; that string must not
// change while tests use the pointer.
const char* testKey = testKeyName.c_str();

// Makes the key before each test and deletes it afterwards. RegDeleteKeyA removes a key with its
// values but refuses one that has subkeys, so a test that adds a child must delete the child
// itself.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HKEY key = NULL;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, testKey, &key));
        RegCloseKey(key);
    }
    void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, testKey); }
};

TEST_F(RegistryTest, CopiesHoldHandlesOfTheirOwn)
{
    CRegistry::CKey key(HKEY_CURRENT_USER, testKey);
    ASSERT_NE(nullptr, key.GetHKEY());
    {
        CRegistry::CKey copy(key);
        ASSERT_NE(nullptr, copy.GetHKEY());
        // Different handles to the same key: each object can close its own without taking it from
        // the other.
        EXPECT_NE(key.GetHKEY(), copy.GetHKEY());
        EXPECT_TRUE(copy.SetValue("Copied", "by the copy"));
        CRegistry::CKey assigned;
        assigned = key;
        EXPECT_NE(key.GetHKEY(), assigned.GetHKEY());
        // An assignment that closed the old handle first would have nothing left to copy from; the
        // query below shows that the handle still works.
        assigned = assigned;  // keeps its handle
        CString text;
        EXPECT_TRUE(assigned.QueryValue("Copied", text));
    }
    // The copies closed their own handles: the original still reads.
    CString text;
    EXPECT_TRUE(key.QueryValue("Copied", text));
    EXPECT_EQ(CString("by the copy"), text);
}

TEST_F(RegistryTest, OpeningAnotherKeyClosesTheOneHeld)
{
    // The child lies under this process's own key: the heap-checked twin deletes its own.
    const std::string childKey = testKeyName + "\\Child";
    HKEY child = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, childKey.c_str(), &child));
    // Only the key's existence matters here; the object under test opens a handle of its own.
    RegCloseKey(child);
    CRegistry::CKey key(HKEY_CURRENT_USER, testKey);
    const HKEY first = key.GetHKEY();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(key.OpenKey(HKEY_CURRENT_USER, childKey.c_str()));
    // The first handle is closed (unless the system gave its number to the new key).
    if (key.GetHKEY() != first) {
        // Closing a handle a second time fails. Success here would mean that OpenKey had left the
        // first one open.
        EXPECT_NE(ERROR_SUCCESS, RegCloseKey(first));
    }
    // Also needed for the clean-up: TearDown cannot delete the parent while the child exists.
    EXPECT_TRUE(key.DeleteKey());
    // A key that cannot be opened leaves the object closed.
    EXPECT_FALSE(key.OpenKey(HKEY_CURRENT_USER, "Software\\TolbakTests\\DoesNotExist"));
    EXPECT_EQ(nullptr, key.GetHKEY());
}

TEST_F(RegistryTest, SetThenQueryGivesTheText)
{
    CRegistry::CKey key(HKEY_CURRENT_USER, testKey);
    ASSERT_NE(nullptr, key.GetHKEY());
    EXPECT_TRUE(key.SetValue("Name", "value text"));
    CString text;
    EXPECT_TRUE(key.QueryValue("Name", text));
    EXPECT_STREQ("value text", text);
    EXPECT_TRUE(key.SetValue("Empty", ""));
    // Old text in the output shows that an empty value is really written to it, not just reported
    // as found.
    text = "old";
    EXPECT_TRUE(key.QueryValue("Empty", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(key.DeleteValue("Name"));
    EXPECT_FALSE(key.QueryValue("Name", text));
}

TEST_F(RegistryTest, NonStringValueIsRefused)
{
    CRegistry::CKey key(HKEY_CURRENT_USER, testKey);
    DWORD number = 7;
    // Written past the wrapper, directly with the system call, to get a value that is not a
    // string.
    RegSetValueExA(key.GetHKEY(), "Number", 0, REG_DWORD, (const BYTE*)&number, sizeof number);
    // A refused query must leave the caller's text as it was, which the preset makes visible.
    CString text = "unchanged";
    EXPECT_FALSE(key.QueryValue("Number", text));
    EXPECT_STREQ("unchanged", text);
    EXPECT_FALSE(CRegistry::RegQueryValue(key.GetHKEY(), "Missing", text));
}

TEST(RegistryKey, NeverOpenedKeyDoesNothing)
{
    CRegistry::CKey key;
    EXPECT_EQ(nullptr, key.GetHKEY());
    // A failed open leaves a null handle, so both objects here are destroyed without ever having
    // held a key.
    CRegistry::CKey missing(HKEY_CURRENT_USER, "Software\\TolbakTests\\DoesNotExist");
    EXPECT_EQ(nullptr, missing.GetHKEY());
}

TEST(FileAssociation, OpensClassesRoot)
{
    _tolbak::CFileAssociation association;
    EXPECT_EQ(nullptr, association.GetHKEYClassesRoot());
    EXPECT_TRUE(association.Initialize());
    EXPECT_NE(nullptr, association.GetHKEYClassesRoot());
}

TEST(FilePath, SameTextIsEqualWithoutFileSystem)
{
    // Neither path exists, so the file system cannot settle anything: identical text is equal, and
    // text that differs only in case is not.
    EXPECT_TRUE(File::IsEqualFilePath("C:\\no\\such\\file.txt", "C:\\no\\such\\file.txt"));
    EXPECT_FALSE(File::IsEqualFilePath("C:\\no\\such\\file.txt", "C:\\NO\\such\\file.txt"));
}

TEST(FilePath, LongAndShortFormOfOneFile)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    CString longPath;
    longPath.Format("%stolbak long file name test %lu.txt", folder, GetCurrentProcessId());  // this process's own
    FILE* file = fopen(longPath, "w");
    ASSERT_NE(nullptr, file);
    fclose(file);
    char shortPath[MAX_PATH];
    // The short form can be asked only for an existing file, hence the file created above. On a
    // volume without short names the call gives the long path back, and the comparison still
    // holds.
    ASSERT_NE(0u, GetShortPathNameA(longPath, shortPath, MAX_PATH));
    EXPECT_TRUE(File::IsEqualFilePath(longPath, shortPath));
    DeleteFileA(longPath);
}

} // namespace
