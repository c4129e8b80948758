// Maps from Win32 handles to the framework objects that wrap them.
//
// A permanent entry exists while an object holds a handle it was given with Attach
// (or made with Create...). FromHandle of a handle without one makes a temporary
// wrapper; temporary wrappers belong to the thread that asked and live until that
// thread calls DeleteTempMap (at idle time), which detaches them first so that the
// handles themselves are never destroyed by the clean-up.
#pragma once
#include <windows.h>
#include <map>
#include <utility>

template <class Object, class Handle>
class CGdiHandleMap
{
public:
    typedef Object* (*Factory)();
    typedef void (*Releaser)(Object*);

    CGdiHandleMap(Releaser release) : m_release(release) { ::InitializeCriticalSection(&m_lock); }
    // Maps live as long as the process; their objects belong to their owners.
    ~CGdiHandleMap() { ::DeleteCriticalSection(&m_lock); }

    void SetPermanent(Handle handle, Object* object)
    {
        Guard guard(m_lock);
        m_permanent[handle] = object;
    }

    void RemovePermanent(Handle handle, Object* object)
    {
        Guard guard(m_lock);
        auto found = m_permanent.find(handle);
        if (found != m_permanent.end() && found->second == object)
            m_permanent.erase(found);
    }

    Object* LookupPermanent(Handle handle)
    {
        Guard guard(m_lock);
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }

    Object* LookupTemporary(Handle handle)
    {
        Guard guard(m_lock);
        auto found = m_temporary.find(Key(::GetCurrentThreadId(), handle));
        return found == m_temporary.end() ? nullptr : found->second;
    }

    // The permanent wrapper of a handle, else this thread's temporary one, made on demand.
    Object* FromHandle(Handle handle, Factory make)
    {
        if (handle == nullptr)
            return nullptr;
        Guard guard(m_lock);
        auto permanent = m_permanent.find(handle);
        if (permanent != m_permanent.end())
            return permanent->second;
        Key key(::GetCurrentThreadId(), handle);
        auto temporary = m_temporary.find(key);
        if (temporary != m_temporary.end())
            return temporary->second;
        Object* object = make();
        m_temporary[key] = object;
        return object;
    }

    // FromHandle for wrappers that keep their handle in `field`: a new temporary
    // wrapper gets the handle there.
    Object* FromHandle(Handle handle, Factory make, Handle Object::*field)
    {
        Object* object = FromHandle(handle, make);
        if (object != nullptr && object->*field == nullptr)
            object->*field = handle;
        return object;
    }

    // The object takes the handle into `field` and becomes its permanent wrapper;
    // FALSE, and nothing changes, for a null handle.
    BOOL Attach(Object* object, Handle Object::*field, Handle handle)
    {
        if (handle == nullptr)
            return FALSE;
        object->*field = handle;
        SetPermanent(handle, object);
        return TRUE;
    }

    // The object gives up the handle in `field`, which is returned and no longer mapped to it.
    Handle Detach(Object* object, Handle Object::*field)
    {
        Handle handle = object->*field;
        if (handle != nullptr)
            RemovePermanent(handle, object);
        object->*field = nullptr;
        return handle;
    }

    // Frees this thread's temporary wrappers without touching their handles.
    void DeleteTemporaries()
    {
        DWORD thread = ::GetCurrentThreadId();
        for (;;)
        {
            Object* object = nullptr;
            {
                Guard guard(m_lock);
                auto first = m_temporary.lower_bound(Key(thread, nullptr));
                if (first == m_temporary.end() || first->first.first != thread)
                    return;
                object = first->second;
                m_temporary.erase(first);
            }
            m_release(object);
        }
    }

private:
    typedef std::pair<DWORD, Handle> Key;

    class Guard
    {
    public:
        explicit Guard(CRITICAL_SECTION& lock) : m_lock(lock) { ::EnterCriticalSection(&m_lock); }
        ~Guard() { ::LeaveCriticalSection(&m_lock); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        CRITICAL_SECTION& m_lock;
    };

    CRITICAL_SECTION m_lock;
    Releaser m_release;
    std::map<Handle, Object*> m_permanent;
    std::map<Key, Object*> m_temporary;
};
