/*
 * Wraps a GDI region so that copy construction and assignment move the handle out of the source
 * and leave it empty, while CreateCopy duplicates a region and leaves its source intact.
 */
#include "tolbak/BaseRgn.h"

IMPLEMENT_DYNAMIC(CBaseRgn, CRgn)

CBaseRgn::CBaseRgn() {}

CBaseRgn::CBaseRgn(CBaseRgn& other)
{
    Attach(other.Detach());
}

CBaseRgn::CBaseRgn(CRgn& other)
{
    Attach(other.Detach());
}

CBaseRgn& CBaseRgn::operator=(CBaseRgn& other)
{
    return operator=(static_cast<CRgn&>(other));
}

CBaseRgn& CBaseRgn::operator=(CRgn& other)
{
    if (&other != this)
    {
        DeleteObject();
        HGDIOBJ handle = other.Detach();
        if (handle)
            Attach(handle);
    }
    return *this;
}

CBaseRgn::~CBaseRgn() {}

int CBaseRgn::CreateCopy(CRgn* source)
{
    // CombineRgn needs an existing destination region, so an empty one is made first.
    if (!m_hObject && !CreateRectRgn(0, 0, 0, 0))
        return 0;
    return ::CombineRgn((HRGN)m_hObject, source ? (HRGN)source->m_hObject : NULL, NULL, RGN_COPY);
}
