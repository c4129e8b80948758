/*
 * Reads and writes nested configuration records through a CArchive. A payload, a record and an
 * item each put a DWORD count before their elements, and an item puts its five header fields
 * before that count. A cell ends the nesting with row, column and a value that starts with its
 * type word. Loading takes the same steps in the same order, so both directions must change
 * together. Counts, types or text lengths that are refused leave by a CArchiveException, and the
 * caller must then drop the partly filled object.
 */
#include "StoredRecords.h"
#include <tolbak/StrArray.h>

namespace {

// Counts read from a file are checked against this bound before anything is
// allocated: a damaged file must not make the reader allocate without limit.
const DWORD kMaxStoredCount = 0x100000;

// The bound itself still passes: 0x100000 is accepted, 0x100001 throws.
DWORD ReadBoundedCount(CArchive& ar) {
    DWORD count = 0;
    ar >> count;
    if (count > kMaxStoredCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return count;
}

// Only the number of elements and their values are stored, not the lower bound: an array with
// bounds 1 to 3 is written as count 3 and comes back with bounds 0 to 2.
void StoreNumberList(CArchive& ar, const VARIANT& value) {
    SAFEARRAY* array = V_ARRAY(&value);
    // With these starting bounds a null array gives count 0 and the loop below does not run.
    LONG lo = 0, hi = -1;
    if (array != NULL) {
        ::SafeArrayGetLBound(array, 1, &lo);
        ::SafeArrayGetUBound(array, 1, &hi);
    }
    // WriteCount uses a variable-length form, so the loader has to use ReadCount and not a plain
    // DWORD.
    ar.WriteCount(hi >= lo ? DWORD(hi - lo + 1) : 0);
    for (LONG i = lo; i <= hi; ++i) {
        // An element that cannot be fetched is written as 0, which keeps the number of values
        // equal to the count.
        LONG v = 0;
        ::SafeArrayGetElement(array, &i, &v);
        ar << v;
    }
}

// Expects an already cleared value, because type and array are set directly without releasing
// earlier content.
void LoadNumberList(CArchive& ar, COleVariant& value) {
    DWORD count = ar.ReadCount();
    if (count > kMaxStoredCount)
        AfxThrowArchiveException(CArchiveException::badIndex);
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_I4, 0, count);
    for (LONG i = 0; i < (LONG)count; ++i) {
        LONG v = 0;
        // Read even when no array could be created: otherwise the next field would be read from
        // the middle of this list.
        ar >> v;
        if (array != NULL)
            ::SafeArrayPutElement(array, &i, &v);
    }
    if (array != NULL) {
        V_VT(&value) = VT_ARRAY | VT_I4;
        V_ARRAY(&value) = array;
    }
}

void StoreTextList(CArchive& ar, const VARIANT& value) {
    CStrArray texts;
    texts.Copy(const_cast<VARIANT*>(&value));
    // The qualified call fixes the format to that of CStringArray, whatever CStrArray overrides;
    // LoadTextList has to name the same base.
    texts.CStringArray::Serialize(ar);
}

void LoadTextList(CArchive& ar, COleVariant& value) {
    CStrArray texts;
    texts.CStringArray::Serialize(ar);
    texts.CreateSafeArray(&value);
}

void StoreValue(CArchive& ar, const COleVariant& value) {
    VARTYPE vt = V_VT(&value);
    if (vt == (VT_ARRAY | VT_I4)) {
        ar << (WORD)vt;
        StoreNumberList(ar, value);
    } else if (vt == (VT_ARRAY | VT_BSTR)) {
        ar << (WORD)vt;
        StoreTextList(ar, value);
    } else if ((vt & (VT_ARRAY | VT_BYREF)) != 0) {
        ar << (WORD)vt;  // such values do not occur: nothing follows the type
    } else {
        // The framework's operator writes the type word itself, so it is not written separately
        // here.
        ar << value;
    }
}

void LoadValue(CArchive& ar, COleVariant& value) {
    // Releases the old content first, since the branches below overwrite type and data directly.
    value.Clear();
    WORD vt = 0;
    ar >> vt;
    if (vt == (VT_ARRAY | VT_I4)) {
        LoadNumberList(ar, value);
    } else if (vt == (VT_ARRAY | VT_BSTR)) {
        LoadTextList(ar, value);
    } else if ((vt & (VT_ARRAY | VT_BYREF)) != 0) {
        // nothing follows
    } else if (vt == VT_EMPTY || vt == VT_NULL) {
        V_VT(&value) = vt;
    } else if (vt == VT_I4) {
        LONG n = 0;
        ar >> n;
        V_VT(&value) = VT_I4;
        V_I4(&value) = n;
    } else if (vt == VT_BSTR) {
        DWORD bytes = 0;
        ar >> bytes;
        // The length counts bytes of two-byte characters, so 10 means five characters and an odd
        // length cannot be right.
        if (bytes > kMaxStoredCount || bytes % 2 != 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Length 0 leaves the text null, so a stored empty text also comes back as a null one.
        BSTR text = NULL;
        if (bytes > 0) {
            text = ::SysAllocStringByteLen(NULL, bytes);
            if (ar.Read(text, bytes) != bytes) {
                ::SysFreeString(text);
                AfxThrowArchiveException(CArchiveException::endOfFile);
            }
        }
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = text;
    } else {
        // Other scalar types: the framework's archive form after the type word.
        switch (vt) {
        case VT_UI1: { BYTE b; ar >> b; V_UI1(&value) = b; break; }
        // Both types share the same two bytes; the cast turns 0xFFFF back into -1, the variant's
        // true.
        case VT_I2: case VT_BOOL: { WORD w; ar >> w; V_I2(&value) = (SHORT)w; break; }
        case VT_R4: { float f; ar >> f; V_R4(&value) = f; break; }
        case VT_ERROR: { LONG l; ar >> l; V_ERROR(&value) = l; break; }
        case VT_R8: case VT_DATE: { double d; ar >> d; V_R8(&value) = d; break; }
        case VT_CY: { DWORD lo; LONG hi; ar >> lo >> hi; V_CY(&value).Lo = lo; V_CY(&value).Hi = hi; break; }
        // The size of an unknown type's data is not known, so reading could not go on behind it.
        default: AfxThrowArchiveException(CArchiveException::badIndex);
        }
        // Set only after the data was read: if a read throws, the value is still empty.
        V_VT(&value) = vt;
    }
}

// Reads count elements, each into one reused temporary, and appends them.
template <class ARRAY, class ELEMENT> void LoadElements(CArchive& ar, ARRAY& array) {
    DWORD count = ReadBoundedCount(ar);
    ELEMENT element;
    for (DWORD i = 0; i < count; ++i) {
        // Serialize appends when loading; without this, the second element would also contain the
        // parts of the first.
        element.RemoveAll();
        element.Serialize(ar);
        array.Add(element);
    }
}

template <class ARRAY> void StoreElements(CArchive& ar, ARRAY& array) {
    ar << (DWORD)array.GetSize();
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        array.ElementAt(i).Serialize(ar);
}

// SetSize drops surplus elements or constructs missing ones; the assignments then repeat this on
// each level below, so the copy shares no data with its source.
template <class ARRAY> void CopyElements(ARRAY& target, const ARRAY& source) {
    target.SetSize(source.GetSize());
    for (INT_PTR i = 0; i < source.GetSize(); ++i)
        target.ElementAt(i) = source.GetAt(i);
}

}  // namespace

CMsgPbxIStoInterfaceRow& CMsgPbxIStoInterfaceRow::operator=(const CMsgPbxIStoInterfaceRow& other) {
    if (this != &other) {
        m_row = other.m_row;
        m_column = other.m_column;
        if (V_VT(&other.m_value) == VT_BSTR && V_BSTR(&other.m_value) == NULL) {
            // Frees the old value before its type and pointer are overwritten.
            m_value.Clear();
            V_VT(&m_value) = VT_BSTR;
            V_BSTR(&m_value) = NULL;
        } else {
            m_value = other.m_value;
        }
    }
    return *this;
}

void CMsgPbxIStoInterfaceRow::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_row << m_column;
        StoreValue(ar, m_value);
    } else {
        ar >> m_row >> m_column;
        LoadValue(ar, m_value);
    }
}

CMsgPbxIStoInterfaceRowArray::CMsgPbxIStoInterfaceRowArray(const CMsgPbxIStoInterfaceRowArray& other)
    : CMsgPbxIStoInterfaceRowArray() {
    *this = other;
}

CMsgPbxIStoInterfaceRowArray& CMsgPbxIStoInterfaceRowArray::operator=(const CMsgPbxIStoInterfaceRowArray& other) {
    if (this != &other) {
        m_item = other.m_item;
        m_rowDataType = other.m_rowDataType;
        m_columnDataType = other.m_columnDataType;
        m_valueDataType = other.m_valueDataType;
        m_storageType = other.m_storageType;
        CopyElements(*this, other);
    }
    return *this;
}

// Loading appends to the cells already present, so the caller starts with an empty item.
void CMsgPbxIStoInterfaceRowArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_item << m_rowDataType << m_columnDataType << m_valueDataType << m_storageType;
        StoreElements(ar, *this);
        return;
    }
    ar >> m_item >> m_rowDataType >> m_columnDataType >> m_valueDataType >> m_storageType;
    DWORD count = ReadBoundedCount(ar);
    // One cell serves the whole loop because its Serialize replaces row, column and value
    // completely.
    CMsgPbxIStoInterfaceRow cell;
    for (DWORD i = 0; i < count; ++i) {
        cell.Serialize(ar);
        Add(cell);
    }
}

CMsgPbxIStoInterface::CMsgPbxIStoInterface(const CMsgPbxIStoInterface& other) { *this = other; }

CMsgPbxIStoInterface& CMsgPbxIStoInterface::operator=(const CMsgPbxIStoInterface& other) {
    if (this != &other)
        CopyElements(*this, other);
    return *this;
}

void CMsgPbxIStoInterface::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StoreElements(ar, *this);
    else
        LoadElements<CMsgPbxIStoInterface, CMsgPbxIStoInterfaceRowArray>(ar, *this);
}

CMsgPbxIStoInterfaceArray::CMsgPbxIStoInterfaceArray(const CMsgPbxIStoInterfaceArray& other) { *this = other; }

CMsgPbxIStoInterfaceArray& CMsgPbxIStoInterfaceArray::operator=(const CMsgPbxIStoInterfaceArray& other) {
    if (this != &other)
        CopyElements(*this, other);
    return *this;
}

// For one station record the archive holds count 1, count 3, then the first item's five header
// numbers and its cell count; the first cell starts after 4 + 4 + 20 + 4 = 32 bytes.
void CMsgPbxIStoInterfaceArray::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StoreElements(ar, *this);
    else
        LoadElements<CMsgPbxIStoInterfaceArray, CMsgPbxIStoInterface>(ar, *this);
}
