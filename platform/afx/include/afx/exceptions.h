// Exceptions: CException and its kinds, the AfxThrow functions and the TRY/CATCH macros.
//
// Exceptions are thrown as heap pointers (throw new X) and caught as pointers; the
// catcher releases them with Delete(), which frees only auto-delete objects (the
// memory exception is a preallocated static and survives). They cross DLL boundaries
// like any C++ exception, because every module shares one C++ runtime DLL.
#pragma once
#include "afx/object.h"
#include "afx/strings.h"
#include <comdef.h> // _com_error and _com_issue_error, for the COM support classes

class AFX_API CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    virtual ~CException();

    // Frees the object when it was allocated to be freed by its catcher.
    void Delete();

    // Fills lpszError with a description; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);
    // Shows the description (or string nMessageID when there is none) in a message box.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// Exceptions that carry no state: a fixed description.
class AFX_API CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() {}
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);

protected:
    virtual LPCSTR GetDefaultMessage() const;
};

class AFX_API CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() {}
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    virtual LPCSTR GetDefaultMessage() const;
};

class AFX_API CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() {}
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    virtual LPCSTR GetDefaultMessage() const;
};

class AFX_API CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() {}
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    virtual LPCSTR GetDefaultMessage() const;
};

// Raised for an argument out of range (negative sizes, indexes past the end).
class AFX_API CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() {}

protected:
    virtual LPCSTR GetDefaultMessage() const;
};

// Thrown after the user was already told what went wrong (data exchange failures),
// so it has no message of its own.
class AFX_API CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() {}
};

class AFX_API CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszFileName = NULL);

    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);

    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCSTR lpszFileName = NULL);
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCSTR lpszFileName = NULL);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class AFX_API CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

    CArchiveException(int cause = none, LPCSTR lpszArchiveName = NULL);

    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] AFX_API void AfxThrowMemoryException();
[[noreturn]] AFX_API void AfxThrowNotSupportedException();
[[noreturn]] AFX_API void AfxThrowResourceException();
[[noreturn]] AFX_API void AfxThrowUserException();
[[noreturn]] AFX_API void AfxThrowInvalidArgException();
[[noreturn]] AFX_API void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = NULL);
[[noreturn]] AFX_API void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = NULL);

// The TRY/CATCH macros map onto C++ exceptions. An exception caught by CATCH or
// CATCH_ALL is deleted when the TRY block's scope ends, unless the handler passes it
// on with THROW_LAST. Handlers that catch with plain C++ catch clauses call Delete().
struct AFX_API AFX_EXCEPTION_LINK
{
    CException* m_pException = NULL;
    AFX_EXCEPTION_LINK() = default;
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;
    ~AFX_EXCEPTION_LINK();
};

#define TRY                                                                           \
    {                                                                                 \
        AFX_EXCEPTION_LINK _afxExceptionLink;                                         \
        try {
#define CATCH(class_name, e)                                                          \
    }                                                                                 \
    catch (class_name * e)                                                            \
    {                                                                                 \
        _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH                                                                     \
    }                                                                                 \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw e
#define THROW_LAST()                                                                  \
    do {                                                                              \
        _afxExceptionLink.m_pException = NULL;                                        \
        throw;                                                                        \
    } while (0)
