// The library as a program sees it: loaded as a framework extension library, and
// raising its own and the framework's exceptions across the DLL boundary.
#include <gtest/gtest.h>
#include <tolbak.h>   // the umbrella header that the other deliverables include

namespace {

TEST(KRYException, ThrownByTheLibraryCaughtHere)
{
    long code = 0;
    bool autoDelete = false;
    try
    {
        AfxThrowKRYException(5);
    }
    catch (CKRYException* e)
    {
        code = e->m_lCode;
        autoDelete = e->m_bAutoDelete != FALSE;
        e->Delete();
    }
    EXPECT_EQ(5, code);
    EXPECT_TRUE(autoDelete);
}

TEST(KRYException, CaughtAsFrameworkException)
{
    bool isKry = false;
    try
    {
        AfxThrowKRYException(-3);
    }
    catch (CException* e)
    {
        isKry = e->IsKindOf(RUNTIME_CLASS(CKRYException)) && static_cast<CKRYException*>(e)->m_lCode == -3;
        e->Delete();
    }
    EXPECT_TRUE(isKry);
    EXPECT_STREQ("CKRYException", RUNTIME_CLASS(CKRYException)->m_lpszClassName);
    EXPECT_EQ(0, CKRYException().m_lCode);
}

TEST(FrameworkExceptions, MemoryExceptionFromTheLibrary)
{
    CMemoryStorage storage;
    bool caught = false;
    try
    {
        storage.Allocate(0xFFFFFFF0u);   // no heap grants that
    }
    catch (CMemoryException* e)
    {
        caught = true;
        e->Delete();
    }
    EXPECT_TRUE(caught);
    EXPECT_EQ(0u, storage.GetStorageSize());
}

TEST(Startup, VersionRecordIsFilled)
{
    EXPECT_EQ(sizeof(OSVERSIONINFOA), TolbakGetOSVersion().dwOSVersionInfoSize);
    EXPECT_TRUE(TolbakIsNTPlatform());
}

TEST(Startup, LibraryCanBeLoadedAndUnloadedAgain)
{
    // Already loaded by this program; a second load only counts up.
    HMODULE module = LoadLibraryA("tolbak.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
