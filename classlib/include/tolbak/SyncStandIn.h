// STAND-IN, to be removed: the framework's synchronisation classes (afx/sync.h) were
// not there yet when the library was written. Used only while that header is missing.
#pragma once
#if !__has_include("afx/sync.h")
class CCriticalSection
{
public:
    CCriticalSection() { InitializeCriticalSection(&m_sect); }
    ~CCriticalSection() { DeleteCriticalSection(&m_sect); }
    BOOL Lock() { EnterCriticalSection(&m_sect); return TRUE; }
    BOOL Unlock() { LeaveCriticalSection(&m_sect); return TRUE; }
    CRITICAL_SECTION m_sect;

private:
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
};

class CEvent
{
public:
    CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE) { m_hObject = CreateEventA(NULL, manualReset, initiallyOwn, NULL); }
    ~CEvent() { CloseHandle(m_hObject); }
    HANDLE m_hObject;

private:
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
};
#endif
