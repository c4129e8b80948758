/*
 * Builds an OLE DB property set in a heap array that grows by one DBPROP for each value added. The
 * AddProperty overloads take a blank element from Append and then set the type and value of its
 * VARIANT; Find looks an id up by a linear search. The destructor clears the variants, which frees
 * their strings, before it frees the array.
 */
#include "oledb/PropSet.h"
#include <stdlib.h>
#include <string.h>

namespace oledb {

CDBPropSet::CDBPropSet(const GUID& propertySet)
{
    rgProperties = nullptr;
    cProperties = 0;
    guidPropertySet = propertySet;
}

CDBPropSet::~CDBPropSet()
{
    for (ULONG i = 0; i < cProperties; ++i)
        ::VariantClear(&rgProperties[i].vValue);
    free(rgProperties);
}

// The array may move as it grows, so a pointer from here or from Find holds only until the next
// Append. When memory runs out the old array stays intact.
DBPROP* CDBPropSet::Append(DBPROPID id)
{
    DBPROP* grown = static_cast<DBPROP*>(realloc(rgProperties, (cProperties + 1) * sizeof(DBPROP)));
    if (grown == nullptr)
        return nullptr;
    rgProperties = grown;
    DBPROP* property = &rgProperties[cProperties++];
    memset(property, 0, sizeof(*property));
    property->dwPropertyID = id;
    property->dwOptions = DBPROPOPTIONS_REQUIRED;
    property->colid = DB_NULLID;
    ::VariantInit(&property->vValue);
    return property;
}

bool CDBPropSet::AddProperty(DBPROPID id, bool value)
{
    DBPROP* property = Append(id);
    if (property == nullptr)
        return false;
    property->vValue.vt = VT_BOOL;
    property->vValue.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return true;
}

bool CDBPropSet::AddProperty(DBPROPID id, LONG value)
{
    DBPROP* property = Append(id);
    if (property == nullptr)
        return false;
    property->vValue.vt = VT_I4;
    property->vValue.lVal = value;
    return true;
}

bool CDBPropSet::AddProperty(DBPROPID id, const char* value)
{
    if (value == nullptr)
        value = "";
    int length = ::MultiByteToWideChar(CP_ACP, 0, value, -1, nullptr, 0);
    // The length counts the terminator, for which SysAllocStringLen adds room itself: "abc" gives
    // 4, so a BSTR of 3 characters has space for all 4.
    BSTR text = ::SysAllocStringLen(nullptr, length > 0 ? length - 1 : 0);
    if (text == nullptr)
        return false;
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, value, -1, text, length);
    DBPROP* property = Append(id);
    if (property == nullptr)
    {
        ::SysFreeString(text);
        return false;
    }
    property->vValue.vt = VT_BSTR;
    property->vValue.bstrVal = text;
    return true;
}

// Append accepts duplicate ids; the one added first is found.
const VARIANT* CDBPropSet::Find(DBPROPID id) const
{
    for (ULONG i = 0; i < cProperties; ++i)
        if (rgProperties[i].dwPropertyID == id)
            return &rgProperties[i].vValue;
    return nullptr;
}

}  // namespace oledb
