// A set of OLE DB properties (one DBPROPSET with its DBPROP array) that owns its
// values: the initialisation properties of a data source are given this way.
#pragma once
#include <windows.h>
#include <oledb.h>

namespace oledb {

class CDBPropSet : public DBPROPSET
{
public:
    explicit CDBPropSet(const GUID& propertySet);
    ~CDBPropSet();
    CDBPropSet(const CDBPropSet&) = delete;
    CDBPropSet& operator=(const CDBPropSet&) = delete;

    bool AddProperty(DBPROPID id, bool value);
    bool AddProperty(DBPROPID id, LONG value);
    bool AddProperty(DBPROPID id, int value) { return AddProperty(id, static_cast<LONG>(value)); }
    bool AddProperty(DBPROPID id, const char* value);

    // The property's value, or null when the set does not hold it.
    const VARIANT* Find(DBPROPID id) const;

private:
    DBPROP* Append(DBPROPID id);
};

}  // namespace oledb
