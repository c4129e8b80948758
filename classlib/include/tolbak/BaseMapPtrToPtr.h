// A pointer map (association block size 10) whose values may be window objects.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CBaseMapPtrToPtr : public CMapPtrToPtr
{
public:
    CBaseMapPtrToPtr();
    virtual ~CBaseMapPtrToPtr();

    // The number of associations, counted by walking the map.
    int GetSize_() const;
    // How many values are windows that are visible.
    int GetWndVisibleCount() const;
    int GetWndVisibleCountExcept(CWnd* except) const;
};
