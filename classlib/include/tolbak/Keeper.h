// Scope guards: set a variable for the length of a block and write a restore value
// back on every way out of it, exceptions included.
#pragma once

// Does nothing for a null target.
template<class TYPE>
class CKeeper
{
public:
    CKeeper(TYPE* target, TYPE setValue, TYPE restoreValue)
        : m_setValue(setValue), m_restoreValue(restoreValue), m_pTarget(target), m_bArmed(false)
    {
        if (m_pTarget)
        {
            *m_pTarget = m_setValue;
            m_bArmed = true;
        }
    }
    virtual ~CKeeper()
    {
        if (m_bArmed && m_pTarget)
        {
            *m_pTarget = m_restoreValue;
            m_bArmed = false;
        }
    }

private:
    CKeeper(const CKeeper&) = delete;
    CKeeper& operator=(const CKeeper&) = delete;

    TYPE m_setValue;
    TYPE m_restoreValue;
    TYPE* m_pTarget;
    bool m_bArmed;
};

// The target is never null; the restore value is always written back.
template<class TYPE>
class CSimpleKeep
{
public:
    CSimpleKeep(TYPE* target, TYPE setValue, TYPE restoreValue)
        : m_pTarget(target), m_setValue(setValue), m_restoreValue(restoreValue)
    {
        *m_pTarget = m_setValue;
    }
    virtual ~CSimpleKeep() { *m_pTarget = m_restoreValue; }

private:
    CSimpleKeep(const CSimpleKeep&) = delete;
    CSimpleKeep& operator=(const CSimpleKeep&) = delete;

    TYPE* m_pTarget;
    TYPE m_setValue;
    TYPE m_restoreValue;
};
