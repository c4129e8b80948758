/*
 * Resolves a stored configuration value into a plain VARIANT, whose BSTR, if there is one, the
 * caller frees.
 */
#include "StdVariant.h"
#include "PbxTextSource.h"

bool CStdVariant::GetValue(VARIANT* out) const
{
    if (!out)
        return false;
    switch (m_kind) {
    case KindValue:
        VariantClear(out);
        return SUCCEEDED(VariantCopy(out, const_cast<VARIANT*>(static_cast<const VARIANT*>(this))));
    case KindTextId: {
        // 65541 gives id 5; a variant that is not VT_I4 gives id 0.
        const UINT id = vt == VT_I4 ? LOWORD(lVal) : 0;
        VariantClear(out);
        out->vt = VT_BSTR;
        out->bstrVal = PbxGetText(id).AllocSysString();
        return true;
    }
    case KindOther:
        return true;
    default:
        return false;
    }
}
