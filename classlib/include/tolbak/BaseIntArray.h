// An exported array of ints with convenience constructors.
#pragma once
#include "tolbak/BaseArray.h"

class TOLBAK_API CBaseIntArray : public CBaseArray<int, int>
{
public:
    CBaseIntArray();
    CBaseIntArray(const CBaseIntArray& other);
    CBaseIntArray(const CBaseArray<int, int>& other);
    // One element holding value (not a size).
    explicit CBaseIntArray(int value);
    // value, then every element of rest.
    CBaseIntArray(int value, const CBaseArray<int, int>& rest);
    // The count int values first, ... in order; nothing when count is below 1.
    // (The first value is named so that a lone int always means the one-value form.)
    CBaseIntArray(int count, int first, ...);
    virtual ~CBaseIntArray();

    CBaseIntArray& operator=(const CBaseIntArray& other);
};
