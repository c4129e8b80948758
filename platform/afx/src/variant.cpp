/*
 * Wraps OLE VARIANT values in objects that own their contents, compares and archives them, and
 * turns failed HRESULTs into exceptions. A constructor first brings the object to a valid state,
 * because assignment releases the old contents before it stores a new type and value. Copies go
 * through VariantCopy, while moves, Attach and Detach hand over the raw struct and empty the
 * giver, so a string, array or interface keeps one owner. Reading from an archive builds a local
 * value and passes it on with Attach. OLE start-up and the exception carrying a failure code come
 * last.
 */
#include "afx/variant.h"
#include "afx/datetime.h"
#include <string.h>

IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// Success codes other than S_OK, such as S_FALSE, pass through. Running out of memory becomes the
// memory exception, so handlers for that type see it; other failures keep their code in a
// COleException.
void CheckResult(HRESULT hr)
{
    if (FAILED(hr)) {
        if (hr == E_OUTOFMEMORY)
            AfxThrowMemoryException();
        AfxThrowOleException(hr);
    }
}

void MakeEmpty(VARIANT& var)
{
    VariantInit(&var);
}

// Compares byte lengths and then raw bytes, so embedded zero characters count. SysStringByteLen
// gives 0 for NULL, which makes a NULL string equal to an empty one and keeps NULL away from
// memcmp.
bool BstrEqual(BSTR a, BSTR b)
{
    UINT length = SysStringByteLen(a);
    return length == SysStringByteLen(b) && (length == 0 || memcmp(a, b, length) == 0);
}

// Two SAFEARRAYs of element type vt with the same shape and the same elements.
// Lower bounds may differ: arrays from elsewhere need not start at 0.
bool SafeArrayEqual(SAFEARRAY* a, SAFEARRAY* b, VARTYPE vt)
{
    if (a == b)
        return true;
    if (a == NULL || b == NULL)
        return false;
    UINT dims = SafeArrayGetDim(a);
    if (dims != SafeArrayGetDim(b) || SafeArrayGetElemsize(a) != SafeArrayGetElemsize(b))
        return false;
    // The elements lie in one contiguous block, so the product of the bounds is enough to walk any
    // number of dimensions: 2 by 3 gives 6 elements.
    ULONG count = 1;
    for (UINT d = 0; d < dims; ++d) {
        if (a->rgsabound[d].cElements != b->rgsabound[d].cElements)
            return false;
        count *= a->rgsabound[d].cElements;
    }
    void* dataA = NULL;
    void* dataB = NULL;
    CheckResult(SafeArrayAccessData(a, &dataA));
    if (FAILED(SafeArrayAccessData(b, &dataB))) {
        // The first array is already locked by its access call and must be released before the
        // throw.
        SafeArrayUnaccessData(a);
        AfxThrowOleException(E_FAIL);
    }
    bool equal = true;
    // Strings and nested variants hold pointers, so equal contents can have different bytes and
    // need a comparison per element. The variant case recurses through AfxVariantEqual, which also
    // handles arrays inside arrays.
    if (vt == VT_BSTR) {
        BSTR* stringsA = (BSTR*)dataA;
        BSTR* stringsB = (BSTR*)dataB;
        for (ULONG i = 0; equal && i < count; ++i)
            equal = BstrEqual(stringsA[i], stringsB[i]);
    } else if (vt == VT_VARIANT) {
        VARIANT* valuesA = (VARIANT*)dataA;
        VARIANT* valuesB = (VARIANT*)dataB;
        for (ULONG i = 0; equal && i < count; ++i)
            equal = AfxVariantEqual(valuesA[i], valuesB[i]) != FALSE;
    } else {
        // Other element types compare bit by bit, unlike the scalar cases in AfxVariantEqual: 0.0
        // and -0.0 are equal as two VT_R8 values but differ as array elements.
        equal = memcmp(dataA, dataB, (size_t)count * SafeArrayGetElemsize(a)) == 0;
    }
    SafeArrayUnaccessData(b);
    SafeArrayUnaccessData(a);
    return equal;
}

} // namespace

BOOL AfxVariantEqual(const VARIANT& a, const VARIANT& b)
{
    if (&a == &b)
        return TRUE;
    // Nothing is converted: a VT_I2 holding 5 is not equal to a VT_I4 holding 5. Later code relies
    // on both sides having the same type and flags.
    if (a.vt != b.vt)
        return FALSE;
    // Arrays are taken out before the switch because their vt combines VT_ARRAY with an element
    // type. With VT_BYREF the variant holds a pointer to the array pointer, hence the extra
    // dereference.
    if (a.vt & VT_ARRAY)
        return SafeArrayEqual((a.vt & VT_BYREF) ? *a.pparray : a.parray,
                              (b.vt & VT_BYREF) ? *b.pparray : b.parray, a.vt & VT_TYPEMASK);
    switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return TRUE;
    case VT_BOOL: return V_BOOL(&a) == V_BOOL(&b);
    case VT_UI1: return V_UI1(&a) == V_UI1(&b);
    case VT_I1: return V_I1(&a) == V_I1(&b);
    case VT_I2: return V_I2(&a) == V_I2(&b);
    case VT_UI2: return V_UI2(&a) == V_UI2(&b);
    case VT_I4:
    case VT_INT: return V_I4(&a) == V_I4(&b);
    case VT_UI4:
    case VT_UINT: return V_UI4(&a) == V_UI4(&b);
    case VT_ERROR: return V_ERROR(&a) == V_ERROR(&b);
    case VT_I8: return V_I8(&a) == V_I8(&b);
    case VT_UI8: return V_UI8(&a) == V_UI8(&b);
    case VT_CY: return V_CY(&a).int64 == V_CY(&b).int64;
    case VT_R4: return V_R4(&a) == V_R4(&b);
    case VT_R8: return V_R8(&a) == V_R8(&b);
    case VT_DATE: return V_DATE(&a) == V_DATE(&b);
    case VT_BSTR: return BstrEqual(V_BSTR(&a), V_BSTR(&b));
    case VT_DISPATCH:
    // Interfaces are equal when their pointers are; the objects are not asked. Both pointer kinds
    // share the same union storage, so V_UNKNOWN reads either.
    case VT_UNKNOWN: return V_UNKNOWN(&a) == V_UNKNOWN(&b);
    default:
        // By-reference values compare by their address.
        return memcmp(&a.byref, &b.byref, sizeof a.byref) == 0;
    }
}

// ---- construction ----

COleVariant::COleVariant() { MakeEmpty(*this); }

COleVariant::COleVariant(const VARIANT& varSrc)
{
    // VariantCopy clears its destination first, so the uninitialised members must become VT_EMPTY
    // before the call.
    MakeEmpty(*this);
    CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
}

COleVariant::COleVariant(LPCVARIANT pSrc)
{
    MakeEmpty(*this);
    if (pSrc != NULL)
        CheckResult(VariantCopy(this, const_cast<VARIANT*>(pSrc)));
}

// The cast selects the VARIANT constructor; without it this one would delegate to itself.
COleVariant::COleVariant(const COleVariant& varSrc) : COleVariant((const VARIANT&)varSrc) {}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept
{
    *(VARIANT*)this = varSrc;
    // The struct was taken over bit for bit, so the source must forget it, or both destructors
    // would free the same contents.
    MakeEmpty(varSrc);
}

COleVariant::COleVariant(LPCSTR lpszSrc)
{
    MakeEmpty(*this);
    *this = lpszSrc;
}

COleVariant::COleVariant(const CString& strSrc)
{
    // The assignment below clears the old value, so there has to be a valid one.
    MakeEmpty(*this);
    *this = strSrc;
}

COleVariant::COleVariant(BYTE nSrc)
{
    vt = VT_UI1;
    bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, so a source of 5 is stored as -1. Normalising matters because
        // AfxVariantEqual compares the stored numbers.
        boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        vt = VT_I2;
        iVal = nSrc;
    }
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc)
{
    if (vtSrc == VT_BOOL) {
        vt = VT_BOOL;
        boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (vtSrc == VT_ERROR) {
        vt = VT_ERROR;
        scode = lSrc;
    } else {
        vt = VT_I4;
        lVal = lSrc;
    }
}

COleVariant::COleVariant(int nSrc) : COleVariant((long)nSrc) {}

COleVariant::COleVariant(float fltSrc)
{
    vt = VT_R4;
    fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc)
{
    vt = VT_R8;
    dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc)
{
    vt = VT_DATE;
    date = dateSrc.m_dt;
}

// Ignores the result of VariantClear, since a destructor must not throw; Clear is the variant that
// reports failure.
COleVariant::~COleVariant() { VariantClear(this); }

void COleVariant::Clear()
{
    CheckResult(VariantClear(this));
}

// A NULL source converts the object in place, and an in-place change to the type it already has is
// skipped.
void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc)
{
    if (pSrc == NULL)
        pSrc = this;
    if (pSrc != this || vartype != vt)
        CheckResult(VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc)
{
    // Releases the old contents first; if this throws, varSrc still owns its value.
    Clear();
    *(VARIANT*)this = varSrc;
    MakeEmpty(varSrc);
}

// The caller takes over the contents and has to release them with VariantClear.
VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    MakeEmpty(*this);
    return result;
}

BOOL COleVariant::operator==(const VARIANT& varSrc) const { return AfxVariantEqual(*this, varSrc); }
// NULL equals nothing, not even a VT_EMPTY object, although assigning NULL produces one.
BOOL COleVariant::operator==(LPCVARIANT pSrc) const { return pSrc != NULL && AfxVariantEqual(*this, *pSrc); }

// ---- assignment ----

const COleVariant& COleVariant::operator=(const VARIANT& varSrc)
{
    if (this != &varSrc)
        CheckResult(VariantCopy(this, const_cast<VARIANT*>(&varSrc)));
    return *this;
}

const COleVariant& COleVariant::operator=(LPCVARIANT pSrc)
{
    if (pSrc == NULL)
        Clear();
    else
        *this = *pSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc) { return *this = (const VARIANT&)varSrc; }

const COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept
{
    if (this != &varSrc) {
        // Calls VariantClear directly because Clear can throw, which would end the program in a
        // noexcept function.
        VariantClear(this);
        *(VARIANT*)this = varSrc;
        MakeEmpty(varSrc);
    }
    return *this;
}

const COleVariant& COleVariant::operator=(LPCSTR lpszSrc)
{
    SetString(lpszSrc, VT_BSTR);
    return *this;
}

const COleVariant& COleVariant::operator=(const CString& strSrc)
{
    // The new string is made before the old value is cleared, so an exception here leaves the
    // object unchanged.
    BSTR text = strSrc.AllocSysString();
    Clear();
    vt = VT_BSTR;
    bstrVal = text;
    return *this;
}

const COleVariant& COleVariant::operator=(BYTE nSrc)
{
    // Must come before vt changes: VariantClear uses the old type to decide what to free, and a
    // string's pointer would be lost under the new tag. The other numeric assignments keep the
    // same order.
    Clear();
    vt = VT_UI1;
    bVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(short nSrc)
{
    Clear();
    vt = VT_I2;
    iVal = nSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(long lSrc)
{
    Clear();
    vt = VT_I4;
    lVal = lSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(int nSrc) { return *this = (long)nSrc; }

const COleVariant& COleVariant::operator=(float fltSrc)
{
    Clear();
    vt = VT_R4;
    fltVal = fltSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(double dblSrc)
{
    Clear();
    vt = VT_R8;
    dblVal = dblSrc;
    return *this;
}

const COleVariant& COleVariant::operator=(const COleDateTime& dateSrc)
{
    Clear();
    vt = VT_DATE;
    date = dateSrc.m_dt;
    return *this;
}

void COleVariant::SetString(LPCSTR lpszSrc, VARTYPE vtSrc)
{
    // NULL gives VT_EMPTY rather than an empty string, whatever vtSrc says, as this test precedes
    // the type check.
    if (lpszSrc == NULL) {
        Clear();
        return;
    }
    if (vtSrc != VT_BSTR)
        AfxThrowNotSupportedException();
    *this = CString(lpszSrc);
}

// ---- archive form ----

CArchive& operator<<(CArchive& ar, const COleVariant& varSrc)
{
    // The type goes first, since operator>> uses it to choose what to read. Field order and widths
    // in the two switches must stay in step.
    ar << (WORD)varSrc.vt;
    switch (varSrc.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: ar << (WORD)varSrc.boolVal; break;
    case VT_UI1: ar << varSrc.bVal; break;
    case VT_I2: ar << (WORD)varSrc.iVal; break;
    case VT_I4: ar << (LONG)varSrc.lVal; break;
    case VT_ERROR: ar << (LONG)varSrc.scode; break;
    case VT_CY: ar << (DWORD)varSrc.cyVal.Lo << (LONG)varSrc.cyVal.Hi; break;
    case VT_R4: ar << varSrc.fltVal; break;
    case VT_R8: ar << varSrc.dblVal; break;
    case VT_DATE: ar << (double)varSrc.date; break;
    case VT_BSTR: {
        // The length counts bytes, not characters: "AB" is written as 4 followed by four bytes.
        // NULL and empty strings both become 0 and are read back as NULL.
        DWORD length = SysStringByteLen(varSrc.bstrVal);
        ar << length;
        if (length > 0)
            ar.Write(varSrc.bstrVal, length);
        break;
    }
    default: AfxThrowNotSupportedException();
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& varSrc)
{
    WORD type;
    ar >> type;
    // Its type stays VT_EMPTY while plain values are read, so an exception frees nothing and
    // leaves varSrc as it was.
    COleVariant value;
    switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: {
        WORD word;
        ar >> word;
        value.boolVal = (VARIANT_BOOL)word;
        break;
    }
    case VT_UI1: ar >> value.bVal; break;
    case VT_I2: {
        WORD word;
        ar >> word;
        value.iVal = (SHORT)word;
        break;
    }
    case VT_I4:
    case VT_ERROR: {
        LONG number;
        ar >> number;
        // lVal and scode occupy the same 32 bits of the union, so one read serves both; the type
        // set at the end tells them apart.
        value.lVal = number;
        break;
    }
    case VT_CY: {
        DWORD low;
        LONG high;
        ar >> low >> high;
        value.cyVal.Lo = low;
        value.cyVal.Hi = high;
        break;
    }
    case VT_R4: ar >> value.fltVal; break;
    case VT_R8: ar >> value.dblVal; break;
    case VT_DATE: {
        double date;
        ar >> date;
        value.date = date;
        break;
    }
    case VT_BSTR: {
        DWORD length;
        ar >> length;
        value.bstrVal = NULL;
        if (length > 0) {
            value.bstrVal = SysAllocStringByteLen(NULL, length);
            if (value.bstrVal == NULL)
                AfxThrowMemoryException();
            value.vt = VT_BSTR; // owned from here on, freed if the read fails
            ar.EnsureRead(value.bstrVal, length);
        }
        break;
    }
    default: AfxThrowNotSupportedException();
    }
    value.vt = type;
    // Moves the finished value out and leaves the local empty, so its destructor does not free
    // what varSrc now owns.
    varSrc.Attach(value);
    return ar;
}

// ---- OLE start-up and errors ----

namespace {
BOOL g_userControl = TRUE;
}

BOOL AfxOleInit()
{
    HRESULT hr = OleInitialize(NULL);
    // S_FALSE, meaning OLE was already initialised on this thread, also counts as success.
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer() {}
BOOL AfxOleCanExitApp() { return TRUE; }
void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_userControl = bUserCtrl; }
BOOL AfxOleGetUserCtrl() { return g_userControl; }

// Throws a heap pointer, so whoever catches it must dispose of it, as AfxCallWndProc does with
// Delete.
void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    // Inserts are ignored because no arguments are passed for placeholders in the system text.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                                  (DWORD)m_sc, 0, lpszError, nMaxError, NULL);
    if (length == 0)
        _snprintf(lpszError, nMaxError, "OLE error 0x%08lX.", (unsigned long)m_sc);
    // _snprintf leaves a truncated text unterminated. With nMaxError 8 the fallback writes "OLE
    // erro", and this makes it "OLE err".
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}
