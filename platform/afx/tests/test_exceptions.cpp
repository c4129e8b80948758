/*
 * Checks how framework exceptions are thrown, matched, freed and described. They are thrown as
 * pointers, so a handler must either delete the object or pass it on, and counters in the small
 * test classes show which of the two happened. The TRY and CATCH macros do the deleting
 * themselves, while a plain catch has to call Delete. The last tests repeat this across a DLL
 * boundary, where both sides must agree on the classes and on the heap. Two short cases cover
 * _bstr_t and _com_error.
 */
#include <afx.h>
#include <gtest/gtest.h>

namespace {

// Counts live instances, to see which handler frees what.
class CCountedException : public CException
{
public:
    static int live;
    explicit CCountedException(BOOL autoDelete = TRUE) : CException(autoDelete) { ++live; }
    ~CCountedException() override { --live; }
};
int CCountedException::live = 0;

} // namespace

TEST(Exceptions, DeleteFreesOnlyAutoDeleteObjects)
{
    CCountedException::live = 0;
    CException* heap = new CCountedException(TRUE);
    heap->Delete();
    EXPECT_EQ(0, CCountedException::live);
    {
        CCountedException onStack(FALSE);
        // With autoDelete FALSE, Delete leaves the object alone. The count stays 1 until the scope
        // ends and the destructor runs; freeing a stack object would corrupt the heap.
        onStack.Delete();
        EXPECT_EQ(1, CCountedException::live);
    }
    EXPECT_EQ(0, CCountedException::live);
}

TEST(Exceptions, CatchDeletesUnlessRethrown)
{
    CCountedException::live = 0;
    bool caught = false;
    TRY
    {
        throw new CCountedException;
    }
    CATCH(CCountedException, e)
    {
        caught = e != NULL;
    }
    // The macro deletes the exception here, so e may not be kept for use after the block.
    END_CATCH
    EXPECT_TRUE(caught);
    EXPECT_EQ(0, CCountedException::live);

    CException* outer = NULL;
    try {
        TRY
        {
            throw new CCountedException;
        }
        CATCH_ALL(e)
        {
            // Passes on the same object and keeps the macro from deleting it, so the outer catch
            // gets a live pointer and now owns it. The count of 1 below proves it.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        outer = e;
    }
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(1, CCountedException::live);
    outer->Delete();
    EXPECT_EQ(0, CCountedException::live);
}

TEST(Exceptions, AndCatchPicksTheFirstMatchingKind)
{
    int which = 0;
    TRY
    {
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "a.txt");
    }
    // Handlers are tried from the top. CMemoryException is not a base of CFileException, so this
    // one is passed over. AND_CATCH_ALL takes any CException and therefore has to stand last.
    CATCH(CMemoryException, e)
    {
        which = 1;
    }
    AND_CATCH(CFileException, e)
    {
        which = 2;
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, e->m_lOsError);
        EXPECT_STREQ("a.txt", e->m_strFileName);
    }
    AND_CATCH_ALL(e)
    {
        which = 3;
    }
    END_CATCH
    EXPECT_EQ(2, which);
}

TEST(Exceptions, MemoryExceptionIsPreallocated)
{
    CException* first = NULL;
    CException* second = NULL;
    // Delete does not free this object, which is why first can still be read below and both throws
    // yield the same address. Throwing it needs no new allocation when memory has run out.
    try { AfxThrowMemoryException(); } catch (CException* e) { first = e; e->Delete(); }
    try { AfxThrowMemoryException(); } catch (CException* e) { second = e; e->Delete(); }
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first->m_bAutoDelete);
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

TEST(Exceptions, ErrorMessagesAreBoundedAndNameTheFile)
{
    char text[256];
    CFileException notFound(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\x\\data.bup");
    EXPECT_TRUE(notFound.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ("C:\\x\\data.bup was not found.", text);

    CFileException unnamed(CFileException::accessDenied);
    EXPECT_TRUE(unnamed.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ("Access to an unnamed file was denied.", text);

    char small[8];
    // Eight bytes hold seven characters and the terminator, so the text is cut after "C:\x\da",
    // and the call still reports success.
    EXPECT_TRUE(notFound.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ("C:\\x\\da", small);

    CArchiveException eof(CArchiveException::endOfFile);
    // Pins the number itself, so reordering the enum would fail here.
    EXPECT_EQ(3, CArchiveException::endOfFile);
    EXPECT_TRUE(eof.GetErrorMessage(text, sizeof text));

    CException plain;
    // The base class has no message: it returns FALSE, yet still empties the buffer, which held
    // the previous text.
    EXPECT_FALSE(plain.GetErrorMessage(text, sizeof text));
    EXPECT_STREQ("", text);
    CUserException user;
    EXPECT_FALSE(user.GetErrorMessage(text, sizeof text));
}

TEST(Exceptions, OsErrorsMapToCauses)
{
    struct Case { LONG os; int cause; };
    // The last row has no cause of its own and must fall back to generic.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {12345, CFileException::generic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;
}

TEST(Exceptions, BstrTextsConvertThroughTheAnsiCodePage)
{
    // The expected letters hold for an ANSI code page such as 1252, where FC, DF and E9 stand for
    // the same characters as in Unicode.
    _bstr_t text("Gr\xFC\xDF");
    EXPECT_STREQ(L"Gr\u00FC\u00DF", (const wchar_t*)text);
    _bstr_t wide(L"caf\u00E9");
    EXPECT_STREQ("caf\xE9", (const char*)wide);
}

TEST(Exceptions, ComErrorsComeFromComIssueError)
{
    HRESULT caught = S_OK;
    try {
        // Unlike the framework's exceptions, _com_error is thrown as an object and caught by
        // reference, so nothing is deleted.
        _com_issue_error(E_OUTOFMEMORY);
    } catch (_com_error& e) {
        caught = e.Error();
    }
    EXPECT_EQ(E_OUTOFMEMORY, caught);
}

// ---- across modules ----
#include "crossdll.h"

namespace {
int g_thrownLive = 0;
class CProgramException : public CException
{
public:
    CProgramException() { ++g_thrownLive; }
    ~CProgramException() override { --g_thrownLive; }
};
} // namespace

TEST(Exceptions, CrossDllHelperExceptionIsCaughtByItsClass)
{
    LONG code = 0;
    bool kindOk = false;
    TRY
    {
        CrossDllThrowHelperException(77);
    }
    CATCH(CHelperException, e)
    {
        code = e->m_lCode;
        // IsKindOf compares the addresses of runtime class records, so the program and the DLL
        // must share one record for each class.
        kindOk = e->IsKindOf(RUNTIME_CLASS(CException)) && e->IsKindOf(RUNTIME_CLASS(CHelperException));
    }
    END_CATCH
    EXPECT_EQ(77, code);
    EXPECT_TRUE(kindOk);
}

TEST(Exceptions, CrossDllFrameworkExceptionsKeepTheirKindAndData)
{
    CString name;
    int cause = -1;
    try {
        CrossDllThrowFileException("locked.bup");
    } catch (CFileException* e) {
        cause = e->m_cause;
        // Copied before Delete, because the string belongs to the exception.
        name = e->m_strFileName;
        e->Delete(); // freed here, allocated in the DLL: one shared heap
    }
    EXPECT_EQ(CFileException::accessDenied, cause);
    EXPECT_STREQ("locked.bup", (LPCSTR)name);

    bool memory = false;
    try {
        CrossDllThrowMemoryException();
    } catch (CException* e) {
        memory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
        e->Delete();
    }
    EXPECT_TRUE(memory);
}

TEST(Exceptions, CrossDllCatchHandlesTheProgramsExceptions)
{
    g_thrownLive = 0;
    EXPECT_STREQ("CUserException", (LPCSTR)CrossDllCatch([] { AfxThrowUserException(); }));
    // CProgramException declares no runtime class of its own, so the DLL sees the name of its
    // base, CException.
    EXPECT_STREQ("CException", (LPCSTR)CrossDllCatch([] { throw new CProgramException; }));
    EXPECT_EQ(0, g_thrownLive); // the DLL's CATCH_ALL deleted it
    EXPECT_STREQ("", (LPCSTR)CrossDllCatch([] {}));
}
