/*
 * Implements the screen cells on top of the document's cache, translating between VARIANT values
 * and plain C++ types. Reads fetch a variant, insist on its exact type and touch the caller's
 * output only on success. Scalar writes go to the cache's own setters, while lists are packed into
 * a SAFEARRAY and passed through Write. Questions about data types go to the format's type set,
 * with a fixed answer when there is none.
 */
#include "UdbhScreenCells.h"
#include "Udbh.h"
#include "PbxRestrictDataType.h"

namespace {

// The elements of a one-dimensional SAFEARRAY of the given element type; false for
// any other value.
template <class Element, class Convert>
bool ReadList(const VARIANT& value, VARTYPE elementType, Convert convert)
{
    // The type must match exactly, so an array of another element type is refused, not converted.
    if (value.vt != (VT_ARRAY | elementType) || !value.parray || SafeArrayGetDim(value.parray) != 1)
        return false;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper)))
        return false;
    // An empty array has an upper bound one below its lower bound, so the loop does not run and
    // the result is true with no elements.
    for (LONG i = lower; i <= upper; ++i) {
        Element element{};
        // A failure here can come after some elements were already passed to convert. The callers
        // therefore collect into a local vector and swap it in only on success.
        if (FAILED(SafeArrayGetElement(value.parray, &i, &element)))
            return false;
        convert(element);
    }
    return true;
}

}  // namespace

bool CUdbhScreenCells::GetText(CTI_CFG_ID item, int row, int column, CString& text)
{
    COleVariant value;
    if (!m_cache.GetValue(item, row, column, value) || value.vt != VT_BSTR)
        return false;
    text = value.bstrVal;
    return true;
}

bool CUdbhScreenCells::GetLong(CTI_CFG_ID item, int row, int column, long& number)
{
    COleVariant value;
    if (!m_cache.GetValue(item, row, column, value) || value.vt != VT_I4)
        return false;
    number = value.lVal;
    return true;
}

bool CUdbhScreenCells::GetNumbers(CTI_CFG_ID item, int row, int column, std::vector<long>& values)
{
    COleVariant value;
    if (!m_cache.GetValue(item, row, column, value))
        return false;
    std::vector<long> read;
    if (!ReadList<LONG>(value, VT_I4, [&](LONG element) { read.push_back(element); }))
        return false;
    values.swap(read);
    return true;
}

bool CUdbhScreenCells::GetTexts(CTI_CFG_ID item, int row, int column, std::vector<CString>& texts)
{
    COleVariant value;
    if (!m_cache.GetValue(item, row, column, value))
        return false;
    std::vector<CString> read;
    bool ok = ReadList<BSTR>(value, VT_BSTR, [&](BSTR element) {
        read.push_back(CString(element));
        SysFreeString(element);  // SafeArrayGetElement hands out a copy
    });
    if (!ok)
        return false;
    texts.swap(read);
    return true;
}

// Shared by both list setters so that they store with the same cache flags.
bool CUdbhScreenCells::Write(CTI_CFG_ID item, int row, int column, const VARIANT& value)
{
    return m_cache.SetValue(item, row, column, value, true, true, true, false);
}

bool CUdbhScreenCells::SetText(CTI_CFG_ID item, int row, int column, const char* text)
{
    return m_cache.SetString(item, row, column, text, true);
}

bool CUdbhScreenCells::SetLong(CTI_CFG_ID item, int row, int column, long value)
{
    return m_cache.SetLong(item, row, column, value, true);
}

bool CUdbhScreenCells::SetNumbers(CTI_CFG_ID item, int row, int column, const std::vector<long>& values)
{
    COleVariant value;
    // Once type and array are set, the COleVariant owns the array and its destructor frees it,
    // also when the write fails. The cache only gets a const reference to it.
    value.vt = VT_ARRAY | VT_I4;
    value.parray = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(values.size()));
    if (!value.parray)
        return false;
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        LONG element = values[i];
        SafeArrayPutElement(value.parray, &i, &element);
    }
    return Write(item, row, column, value);
}

bool CUdbhScreenCells::SetTexts(CTI_CFG_ID item, int row, int column, const std::vector<CString>& texts)
{
    COleVariant value;
    value.vt = VT_ARRAY | VT_BSTR;
    value.parray = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    if (!value.parray)
        return false;
    for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
        BSTR element = texts[i].AllocSysString();
        // For strings the BSTR itself is passed, whereas SetNumbers passes the address of its
        // element; SafeArrayPutElement expects this difference.
        SafeArrayPutElement(value.parray, &i, element);  // the array keeps its own copy
        SysFreeString(element);
    }
    return Write(item, row, column, value);
}

// Without a type set the answer is -1, as for an unknown type, so a loop running from 0 up to the
// count does nothing.
int CUdbhScreenCells::GetTypeCount(CTI_CFG_DATA_TYPE type)
{
    CPbxDataTypeSet* types = m_format.GetDataTypeSet();
    return types ? types->GetCount(type) : -1;
}

int CUdbhScreenCells::GetMaxCount(CTI_CFG_DATA_TYPE type)
{
    CPbxDataTypeSet* types = m_format.GetDataTypeSet();
    // dynamic_cast gives null for a null pointer as well as for another class, so an unknown type
    // and an unrestricted one both end in -1.
    auto* restricted = types ? dynamic_cast<CPbxRestrictDataType*>(types->Find(type)) : nullptr;
    return restricted ? restricted->GetMaxCount() : -1;
}

CTI_CFG_DATA_TYPE CUdbhScreenCells::GetValueType(CTI_CFG_DATA_TYPE type, long value)
{
    CPbxDataTypeSet* types = m_format.GetDataTypeSet();
    CPbxDataType* found = types ? types->Find(type) : nullptr;
    // The type set is passed along with the value. PBX_NO_TYPE is the answer when there is no set
    // or the type is not found in it.
    return found ? found->GetValueType(types, value, false) : PBX_NO_TYPE;
}
