// CWStr: the library's reference-counted string of 16-bit code units (UTF-16), with
// copy on write, built like the framework's CString. Small texts come from fixed-size
// block pools. Copies share the buffer until one of them writes.
#pragma once
#include "tolbak/export.h"
#include <stdarg.h>

class CMenu;
class CWnd;

// Header in front of every text block; the code units and a 0 terminator follow.
struct TOLBAK_API CWStrData
{
    long nRefs;          // -1: locked buffer or the shared empty block
    int nDataLength;     // code units, terminator not counted
    int nAllocLength;    // capacity in code units, terminator not counted
    unsigned short* data() { return (unsigned short*)(this + 1); }
};

class TOLBAK_API CWStr
{
public:
    CWStr();
    CWStr(const CWStr& other);
    // Null gives empty; a value up to 0xFFFF is a string resource id.
    CWStr(const unsigned short* text);
    CWStr(const unsigned short* text, int length);
    CWStr(unsigned short ch, int count);
    ~CWStr();

    const CWStr& operator=(const CWStr& other);
    const CWStr& operator=(const unsigned short* text);
    const CWStr& operator=(unsigned short ch);

    // Buffer management, in code units.
    void Empty();
    unsigned short* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);
    unsigned short* GetBufferSetLength(int length);
    void FreeExtra();
    unsigned short* LockBuffer();
    void UnlockBuffer();

    CWStrData* GetData() const { return ((CWStrData*)m_pchData) - 1; }
    int GetLength() const { return GetData()->nDataLength; }
    int GetAllocLength() const { return GetData()->nAllocLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    operator const unsigned short*() const { return m_pchData; }
    unsigned short GetAt(int index) const { return m_pchData[index]; }
    unsigned short operator[](int index) const { return m_pchData[index]; }
    void SetAt(int index, unsigned short ch);
    static int SafeStrlen(const unsigned short* text);

    int Compare(const unsigned short* text) const;
    int CompareNoCase(const unsigned short* text) const;
    int Collate(const unsigned short* text) const;
    int CollateNoCase(const unsigned short* text) const;
    static int CompareNoCase(const unsigned short* a, const unsigned short* b);

    friend TOLBAK_API CWStr operator+(const CWStr& a, const CWStr& b);
    friend TOLBAK_API CWStr operator+(const CWStr& a, const unsigned short* b);
    friend TOLBAK_API CWStr operator+(const unsigned short* a, const CWStr& b);
    friend TOLBAK_API CWStr operator+(const CWStr& a, unsigned short ch);
    friend TOLBAK_API CWStr operator+(unsigned short ch, const CWStr& b);
    const CWStr& operator+=(const CWStr& text);
    const CWStr& operator+=(const unsigned short* text);
    const CWStr& operator+=(unsigned short ch);

    int Find(unsigned short ch) const;
    int Find(unsigned short ch, int start) const;
    int ReverseFind(unsigned short ch) const;
    int Find(const unsigned short* text) const;
    int Find(const unsigned short* text, int start) const;
    int FindOneOf(const unsigned short* set) const;
    CWStr Mid(int first, int count) const;
    CWStr Mid(int first) const;
    CWStr Left(int count) const;
    CWStr Right(int count) const;
    CWStr SpanIncluding(const unsigned short* set) const;
    CWStr SpanExcluding(const unsigned short* set) const;
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(unsigned short oldCh, unsigned short newCh);
    int Replace(const unsigned short* oldText, const unsigned short* newText);
    int Remove(unsigned short ch);
    int Insert(int index, unsigned short ch);
    int Insert(int index, const unsigned short* text);
    int Delete(int index, int count = 1);
    void TrimLeft();
    void TrimRight();
    void TrimLeft(unsigned short ch);
    void TrimRight(unsigned short ch);
    void TrimLeft(const unsigned short* set);
    void TrimRight(const unsigned short* set);

    // Formats with the runtime's wide printf; the buffer is sized by measuring the
    // result first, so no format or argument can write past it.
    void FormatV(const unsigned short* format, va_list args);
    void Format(const unsigned short* format, ...);
    void Format(UINT formatId, ...);
    void FormatMessageA(const unsigned short* format, ...);
    void FormatMessageA(UINT formatId, ...);

    // Loads a string resource; 0 and empty when no module has it.
    BOOL LoadStringA(UINT id);
    void SetRes(const char* text);
    void SetOEM(const char* text);
    // The first length bytes, from Latin-1 (code page 1252).
    int Copy(const char* text, int length);

    int _GetMenuString(CMenu* menu, UINT item, UINT flags);
    int _GetWindowTextLength(CWnd* window);
    int _GetWindowText(CWnd* window);
    void _SetWindowText(CWnd* window) const;
    DWORD _GetShortPathName(const char* path);

    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* target) const;

    // Removes mnemonic ampersands ('&&' leaves one '&'). flags (may be null) receives,
    // within its flagCount entries, true at the new index of each mnemonic character.
    int _EncodeV033(bool* flags, int flagCount);

    // Code page of SetRes and of the narrow menu-text fallback (0: the ANSI code page).
    static DWORD m_dwResourceCP;

    // Buffer primitives (the framework string's design).
    void AllocBuffer(int length);
    void Release();
    static void Release(CWStrData* data);
    static void FreeData(CWStrData* data);
    void Init();
    void CopyBeforeWrite();
    void AllocBeforeWrite(int length);
    void AllocCopy(CWStr& target, int count, int first, int extra) const;
    void AssignCopy(int length, const unsigned short* text);
    void ConcatCopy(int length1, const unsigned short* text1, int length2, const unsigned short* text2);
    void ConcatInPlace(int length, const unsigned short* text);

protected:
    unsigned short* m_pchData;
};

// A string referring to the shared empty block.
TOLBAK_API const CWStr& AfxGetEmptyWStr();

// The framework's string archive format in its 16-bit form.
TOLBAK_API CArchive& operator<<(CArchive& archive, const CWStr& text);
TOLBAK_API CArchive& operator>>(CArchive& archive, CWStr& text);

// Element hooks for framework arrays of CWStr.
template<> TOLBAK_API void ConstructElements<CWStr>(CWStr* elements, int count);
template<> TOLBAK_API void DestructElements<CWStr>(CWStr* elements, int count);
template<> TOLBAK_API void CopyElements<CWStr>(CWStr* target, const CWStr* source, int count);
