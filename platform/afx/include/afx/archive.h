// CArchive: a buffered, little-endian binary stream over a CFile, in one direction.
//
// Values are written in the framework's persistent form: fixed-size little-endian
// numbers, counts by WriteCount and strings by their length prefix. The archive reaches
// the file only through CFile's virtual Read, Write, Flush (and, when loading is closed
// early, Seek), so any CFile-derived storage works under it. Reading past the end of
// the data throws CArchiveException::endOfFile.
#pragma once
#include "afx/files.h"

class CDocument;
class COleVariant;

class AFX_API CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being loaded, for Serialize functions that read old forms.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Raw bytes. Read returns how many were available (fewer only at the end of the data).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or throws CArchiveException::endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);

    // Storing: passes buffered bytes to the file and flushes it. Loading: gives back the
    // bytes read ahead, so the file stands where the archive stopped.
    void Flush();
    void Close();
    // Closes without flushing or throwing.
    void Abort();

    // Text lines: WriteString writes the text as is; ReadString reads up to a line feed
    // and drops the "\r\n" (FALSE / NULL at the end of the data).
    void WriteString(LPCSTR lpsz);
    BOOL ReadString(CString& rString);
    LPSTR ReadString(LPSTR lpsz, UINT nMax);

    // A count: a WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(int i) { return *this << (LONG)i; }
    CArchive& operator<<(short w) { return *this << (WORD)w; }
    CArchive& operator<<(char ch) { return *this << (BYTE)ch; }
    CArchive& operator<<(unsigned u) { return *this << (LONG)u; }

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(int& i);
    CArchive& operator>>(short& w);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(unsigned& u);

    CDocument* m_pDocument; // the document being saved or loaded, set by the caller
    CFile* m_pFile;

protected:
    void FillBuffer(UINT nBytesNeeded);
    void CheckStoring();
    void CheckLoading();
    template <class T> CArchive& StoreValue(T value);
    template <class T> CArchive& LoadValue(T& value);

    UINT m_nMode;
    BOOL m_bUserBuf;
    int m_nBufSize;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufStart;
    UINT m_nObjectSchema;
};

// A CString: its length (one byte below 255; else 0xFF and a WORD below 0xFFFF; else
// 0xFF 0xFFFF and a DWORD), then its bytes without a terminator.
AFX_API CArchive& operator<<(CArchive& ar, const CString& string);
AFX_API CArchive& operator>>(CArchive& ar, CString& string);
