/*
 * Moves bytes, numbers and strings between the program and a CFile through one buffer. The span
 * from m_lpBufCur to m_lpBufMax holds the unread bytes when loading and the free room when
 * storing, and Read and Write rely on that. The typed operators end in these two, so data must be
 * read back in the order and with the types it was written. Close flushes the buffer and lets go
 * of the file without closing it. The destructor calls Close if that has not happened yet.
 */
#include "afx/archive.h"
#include "read_line.h"
#include <string.h>
#include <utility>

namespace {
const int kMinBufferSize = 128;
}

// A buffer passed in stays the caller's property, otherwise one is allocated and deleted with the
// archive. A size of 10 is raised to 128 for an own buffer but kept for a caller's block. A
// caller's block of size 0 is rejected with an exception.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_pFile(pFile), m_nMode(nMode), m_bUserBuf(lpBuf != NULL),
      m_nBufSize(nBufSize < kMinBufferSize ? kMinBufferSize : nBufSize), m_nObjectSchema((UINT)-1)
{
    if (lpBuf != NULL && nBufSize < kMinBufferSize)
        m_nBufSize = nBufSize; // the caller's block is only as big as it says
    if (m_nBufSize <= 0)
        AfxThrowInvalidArgException();
    m_lpBufStart = m_bUserBuf ? (BYTE*)lpBuf : new BYTE[m_nBufSize];
    // Loading starts with an empty buffer; storing with the whole buffer free.
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    // A destructor must not throw; an archive being unwound past is abandoned.
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            // The caught exception object has to be released with Delete. Abort then drops what
            // could not be written.
            e->Delete();
            Abort();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
}

// Hands out the schema number once. A second call gives (UINT)-1 unless a new number has been set
// in between.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1; // read once
    return schema;
}

// The cause names the archive's state: storing into one opened for loading is reported as
// readOnly. CheckLoading mirrors this with writeOnly.
void CArchive::CheckStoring()
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading()
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
}

// ---- raw bytes ----

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* target = (BYTE*)lpBuf;
    UINT total = 0;
    // Copies piece by piece and refills only when the buffer is used up. With 4 bytes left and 10
    // wanted, 4 are copied, the file is read, and 6 follow. At the end of the file the count
    // returned is smaller than nMax, without an exception.
    while (total < nMax) {
        if (m_lpBufCur == m_lpBufMax) {
            UINT got = m_pFile->Read(m_lpBufStart, (UINT)m_nBufSize);
            m_lpBufCur = m_lpBufStart;
            m_lpBufMax = m_lpBufStart + got;
            if (got == 0)
                break;
        }
        UINT chunk = (UINT)(m_lpBufMax - m_lpBufCur);
        if (chunk > nMax - total)
            chunk = nMax - total;
        memcpy(target + total, m_lpBufCur, chunk);
        m_lpBufCur += chunk;
        total += chunk;
    }
    return total;
}

// For data that must be complete: a short read becomes an endOfFile exception. Bytes read up to
// then are already in lpBuf.
void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    const BYTE* source = (const BYTE*)lpBuf;
    while (nMax > 0) {
        UINT room = (UINT)(m_lpBufMax - m_lpBufCur);
        // A full buffer is written only when more data arrives, so the last bytes stay in memory
        // until Flush or Close.
        if (room == 0) {
            m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
            m_lpBufCur = m_lpBufStart;
            continue;
        }
        UINT chunk = nMax < room ? nMax : room;
        memcpy(m_lpBufCur, source, chunk);
        m_lpBufCur += chunk;
        source += chunk;
        nMax -= chunk;
    }
}

void CArchive::FillBuffer(UINT nBytesNeeded)
{
    // Only for callers that peek into the buffer: makes nBytesNeeded bytes available.
    CheckLoading();
    // nBytesNeeded must not exceed m_nBufSize, because the bytes have to lie in the buffer
    // together.
    UINT have = (UINT)(m_lpBufMax - m_lpBufCur);
    if (have >= nBytesNeeded)
        return;
    // The unread rest moves to the front to make room behind it. The two ranges can overlap, which
    // memcpy does not allow.
    memmove(m_lpBufStart, m_lpBufCur, have);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + have;
    while (have < nBytesNeeded) {
        // Asks for all the free room, so one call often brings more than is needed. The loop goes
        // on after a short read.
        UINT got = m_pFile->Read(m_lpBufMax, (UINT)m_nBufSize - have);
        if (got == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_pFile->GetFilePath());
        have += got;
        m_lpBufMax += got;
    }
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring()) {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, (UINT)(m_lpBufCur - m_lpBufStart));
        // Reset only after the write has succeeded. If it throws, the bytes are still in the
        // buffer.
        m_lpBufCur = m_lpBufStart;
        m_pFile->Flush();
        return;
    }
    // Give the bytes read ahead back to the file. Files that cannot seek keep their
    // position; their data is not read again anyway.
    LONG unread = (LONG)(m_lpBufMax - m_lpBufCur);
    // With 128 bytes buffered and 100 consumed, unread is 28 and the file goes back by 28, to
    // where the program has really read. The buffer is emptied first, so the next Read fetches
    // from the file again.
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    if (unread > 0) {
        try {
            m_pFile->Seek(-unread, CFile::current);
        } catch (CException* e) {
            e->Delete();
        }
    }
}

// If Flush throws, m_pFile stays set, and the destructor tries once more before it gives up. A
// second Close after a successful one does nothing.
void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

// Discards buffered data without touching the file, so it can be used after a file error.
void CArchive::Abort()
{
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_pFile = NULL;
}

// ---- numbers ----

template <class T> CArchive& CArchive::StoreValue(T value)
{
    // Both targets are little-endian, so the value's bytes are its stored form.
    Write(&value, sizeof value);
    return *this;
}

template <class T> CArchive& CArchive::LoadValue(T& value)
{
    EnsureRead(&value, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(BYTE by) { return StoreValue(by); }
CArchive& CArchive::operator<<(WORD w) { return StoreValue(w); }
// The cast fixes the stored width at 32 bits, whatever size LONG has on the target. The matching
// >> reads an INT32 and widens it.
CArchive& CArchive::operator<<(LONG l) { return StoreValue<INT32>((INT32)l); }
CArchive& CArchive::operator<<(DWORD dw) { return StoreValue<UINT32>((UINT32)dw); }
CArchive& CArchive::operator<<(float f) { return StoreValue(f); }
CArchive& CArchive::operator<<(double d) { return StoreValue(d); }

CArchive& CArchive::operator>>(BYTE& by) { return LoadValue(by); }
CArchive& CArchive::operator>>(WORD& w) { return LoadValue(w); }
CArchive& CArchive::operator>>(float& f) { return LoadValue(f); }
CArchive& CArchive::operator>>(double& d) { return LoadValue(d); }

CArchive& CArchive::operator>>(LONG& l)
{
    INT32 value;
    LoadValue(value);
    l = value;
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    UINT32 value;
    LoadValue(value);
    dw = value;
    return *this;
}

CArchive& CArchive::operator>>(int& i)
{
    LONG value;
    *this >> value;
    i = (int)value;
    return *this;
}

CArchive& CArchive::operator>>(short& w)
{
    WORD value;
    *this >> value;
    w = (short)value;
    return *this;
}

CArchive& CArchive::operator>>(char& ch)
{
    BYTE value;
    *this >> value;
    ch = (char)value;
    return *this;
}

CArchive& CArchive::operator>>(unsigned& u)
{
    // Going through LONG keeps the bits: 4294967295 is read as -1 and converts back to 4294967295.
    LONG value;
    *this >> value;
    u = (unsigned)value;
    return *this;
}

void CArchive::WriteCount(DWORD dwCount)
{
    // 65534 takes 2 bytes. From 65535 on, the marker 0xFFFF and a DWORD follow, 6 bytes in all.
    // 65535 itself needs the long form because its short form is the marker.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
    } else {
        *this << (WORD)0xFFFF;
        *this << dwCount;
    }
}

DWORD CArchive::ReadCount()
{
    WORD shortCount;
    *this >> shortCount;
    if (shortCount != 0xFFFF)
        return shortCount;
    DWORD count;
    *this >> count;
    return count;
}

// ---- text ----

void CArchive::WriteString(LPCSTR lpsz)
{
    // Neither a length nor a terminator is stored, so the reader needs a line end in the text to
    // find where it stops.
    if (lpsz != NULL)
        Write(lpsz, (UINT)strlen(lpsz));
}

BOOL CArchive::ReadString(CString& rString)
{
    return AfxReadLineInPieces(rString, [this](LPSTR piece, UINT size) { return ReadString(piece, size); });
}

LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        return NULL;
    UINT count = 0;
    // One place is kept for the terminator. The newline is stored as part of the line, so a piece
    // without one was cut by nMax or by the end of the data. NULL means that nothing was read.
    while (count + 1 < nMax) {
        char ch;
        if (Read(&ch, 1) != 1)
            break;
        lpsz[count++] = ch;
        if (ch == '\n')
            break;
    }
    lpsz[count] = '\0';
    return count == 0 ? NULL : lpsz;
}

// ---- strings ----

CArchive& operator<<(CArchive& ar, const CString& string)
{
    DWORD length = (DWORD)string.GetLength();
    // The length prefix grows with the text: 200 takes one byte, 300 takes 0xFF and a WORD, 70000
    // takes 0xFF, 0xFFFF and a DWORD. Each marker value is itself excluded from the shorter form.
    if (length < 0xFF) {
        ar << (BYTE)length;
    } else {
        ar << (BYTE)0xFF;
        if (length < 0xFFFF) {
            ar << (WORD)length;
        } else {
            ar << (WORD)0xFFFF;
            ar << length;
        }
    }
    ar.Write((LPCSTR)string, length);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    BYTE shortLength;
    ar >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength;
        ar >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF)
            ar >> length;
    }
    // Read through a limited chunk so a corrupt length fails at the end of the data
    // instead of allocating first.
    CString result;
    char chunk[4096];
    // A length of 10000 is read as 4096, 4096 and 1808 bytes.
    while (length > 0) {
        UINT part = length < sizeof chunk ? (UINT)length : (UINT)sizeof chunk;
        ar.EnsureRead(chunk, part);
        result += CString(chunk, (int)part);
        length -= part;
    }
    // The target changes only after everything has been read, so an exception leaves its old text
    // in place.
    string = std::move(result);
    return ar;
}
