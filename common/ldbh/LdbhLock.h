// The language object's lock: one database call at a time, re-entered freely by the
// thread that holds it (menu building looks texts up while it walks the rows).
#pragma once
#include "Ldbh.h"

class CLdbh::CLock
{
public:
    explicit CLock(CRITICAL_SECTION& lock) : m_lock(lock) { ::EnterCriticalSection(&m_lock); }
    ~CLock() { ::LeaveCriticalSection(&m_lock); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    CRITICAL_SECTION& m_lock;
};
