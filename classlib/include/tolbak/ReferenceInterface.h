// Lets code ask whether the object it was called on is null.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CReferenceInterface
{
public:
    CReferenceInterface() {}
    CReferenceInterface(const CReferenceInterface&) {}
    CReferenceInterface& operator=(const CReferenceInterface&) { return *this; }
    virtual ~CReferenceInterface();

    bool IsThisNull() const;
};
