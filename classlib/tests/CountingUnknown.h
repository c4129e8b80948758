// Test helper: a COM object that counts its releases, to see whether a conversion
// released what a variant held before.
#pragma once
#include <windows.h>
#include <unknwn.h>

class CountingUnknown : public IUnknown
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ++releases;
        return --references;
    }

    ULONG references = 1;
    int releases = 0;
};

// A variant that holds one reference to the object.
inline VARIANT VariantHolding(CountingUnknown& object)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_UNKNOWN;
    V_UNKNOWN(&v) = &object;
    object.AddRef();
    return v;
}
