// A region that owns its handle; copying moves the handle.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CBaseRgn : public CRgn
{
    DECLARE_DYNAMIC(CBaseRgn)
public:
    CBaseRgn();
    CBaseRgn(CBaseRgn& other);
    CBaseRgn(CRgn& other);
    CBaseRgn& operator=(CBaseRgn& other);
    CBaseRgn& operator=(CRgn& other);
    virtual ~CBaseRgn();

    // Copies the source region into this one (creating an empty one first);
    // the region type, or 0 for an error.
    int CreateCopy(CRgn* source);
};
