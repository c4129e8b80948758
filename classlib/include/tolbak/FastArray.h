// CFastArray: an array that keeps emptied elements for reuse, so a table that is
// refilled again and again is not reconstructed each time. Elements from the used
// count up to the size are constructed but idle; the next Add assigns into them.
#pragma once
#include "tolbak/BaseArray.h"

template<class TYPE, class ARG_TYPE>
class CFastArray : public CBaseArray<TYPE, ARG_TYPE>
{
    typedef CBaseArray<TYPE, ARG_TYPE> Base;

public:
    CFastArray() : m_nUsed(0) {}
    CFastArray(const CFastArray& other) : Base(other), m_nUsed(other.m_nUsed) {}
    CFastArray& operator=(const CFastArray& other)
    {
        Base::operator=(other);
        m_nUsed = other.m_nUsed;
        return *this;
    }

    // Returns the new used count.
    int Add(ARG_TYPE value) override
    {
        if (m_nUsed < (int)this->m_nSize)
            this->m_pData[m_nUsed] = value;
        else
            this->Framework_Add(value);
        return ++m_nUsed;
    }

    // Emptying keeps every element for the next Add.
    void Empty() { m_nUsed = 0; }
    int GetUsedCount() const { return m_nUsed; }

    // The interface's RemoveAll destroys the elements; nothing is in use afterwards.
    void RemoveAll() override
    {
        Base::RemoveAll();
        m_nUsed = 0;
    }
    void RemoveAll(bool freeMemory)
    {
        Base::RemoveAll(freeMemory);
        m_nUsed = 0;
    }

protected:
    void Framework_Add(ARG_TYPE value) { CArray<TYPE, ARG_TYPE>::Add(value); }

    int m_nUsed;
};
