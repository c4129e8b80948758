// The rows that carry configuration values between the screens, the cache thread
// and the link threads. CMsgUsrIPbxI... goes towards the telephone system (read
// requests and values to write), CMsgPbxIUsrI... comes back (values read). Every
// object is a plain value; a message object posted between threads belongs to the
// receiver, which frees it.
#pragma once
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>
#include <tolbak/Flags.h>

const DWORD PBX_NO_ROW = 0x80000000;

// One cell read from the telephone system.
class CMsgPbxIUsrIImportRow {
public:
    CMsgPbxIUsrIImportRow() : m_row(PBX_NO_ROW), m_column(PBX_NO_ROW) {}
    CMsgPbxIUsrIImportRow(DWORD row, DWORD column, const VARIANT& value) : m_row(row), m_column(column), m_value(value) {}
    CMsgPbxIUsrIImportRow(const CMsgPbxIUsrIImportRow& other) = default;
    CMsgPbxIUsrIImportRow& operator=(const CMsgPbxIUsrIImportRow& other) = default;
    virtual ~CMsgPbxIUsrIImportRow() {}

    DWORD m_row;
    DWORD m_column;
    COleVariant m_value;
};

// One configuration item as read: its cells and a header.
class CMsgPbxIUsrIImportRowArray : public CArray<CMsgPbxIUsrIImportRow, CMsgPbxIUsrIImportRow&> {
public:
    CMsgPbxIUsrIImportRowArray();
    CMsgPbxIUsrIImportRowArray(const CMsgPbxIUsrIImportRowArray& other);
    virtual ~CMsgPbxIUsrIImportRowArray() {}
    // Copies the header (not the two spare bytes) and the rows.
    CMsgPbxIUsrIImportRowArray& operator=(const CMsgPbxIUsrIImportRowArray& other);

    CTI_CFG_ID m_item;
    CTI_CFG_DATA_TYPE m_rowDataType;
    CTI_CFG_DATA_TYPE m_columnDataType;
    BYTE m_attribute;
    BYTE m_spare1;
    BYTE m_spare2;
    CTI_CFG_DATA_TYPE m_valueDataType;
};

// The import message: usually one item.
class CMsgPbxIUsrIImport : public CArray<CMsgPbxIUsrIImportRowArray, CMsgPbxIUsrIImportRowArray&> {
public:
    CMsgPbxIUsrIImport() {}
    virtual ~CMsgPbxIUsrIImport() {}
};

// One read request of a view. Mode 0: the item is read cell by cell on demand.
class CMsgUsrIPbxIImportRow {
public:
    enum EMode { ModeOnDemand = 0 };

    CMsgUsrIPbxIImportRow() : m_item(0) {}
    explicit CMsgUsrIPbxIImportRow(CTI_CFG_ID item) : m_item(item) {}
    CMsgUsrIPbxIImportRow(const CMsgUsrIPbxIImportRow&) = default;
    CMsgUsrIPbxIImportRow& operator=(const CMsgUsrIPbxIImportRow&) = default;
    virtual ~CMsgUsrIPbxIImportRow() {}

    CTI_CFG_ID m_item;
    CFlags<EMode> m_modes;
};

class CMsgUsrIPbxIImportRowArray : public CArray<CMsgUsrIPbxIImportRow, CMsgUsrIPbxIImportRow&> {
public:
    CMsgUsrIPbxIImportRowArray() {}
    CMsgUsrIPbxIImportRowArray(const CMsgUsrIPbxIImportRowArray& other) { Copy(other); }
    CMsgUsrIPbxIImportRowArray& operator=(const CMsgUsrIPbxIImportRowArray& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    virtual ~CMsgUsrIPbxIImportRowArray() {}

    // A request for the whole item.
    void AddId(CTI_CFG_ID item);
    // A request whose item is read cell by cell on demand.
    void AddOnDemandId(CTI_CFG_ID item);
    using CArray<CMsgUsrIPbxIImportRow, CMsgUsrIPbxIImportRow&>::Add;
    void GetAt(int index, CMsgUsrIPbxIImportRow& row) const { row = GetData()[index]; }
    using CArray<CMsgUsrIPbxIImportRow, CMsgUsrIPbxIImportRow&>::GetAt;
    void GetIds(CStdArrayInterface<CTI_CFG_ID, CTI_CFG_ID>& ids) const;
    // Ascending by item (an exchange sort in place).
    void SortById();
};

// One single-cell read request, also the cell that a write reports back.
class CMsgUsrIPbxIImportExRow {
public:
    CMsgUsrIPbxIImportExRow() : m_row(0), m_column(0), m_item(0) {}
    CMsgUsrIPbxIImportExRow(DWORD row, DWORD column, CTI_CFG_ID item) : m_row(row), m_column(column), m_item(item) {}
    virtual ~CMsgUsrIPbxIImportExRow() {}
    CMsgUsrIPbxIImportExRow(const CMsgUsrIPbxIImportExRow&) = default;
    CMsgUsrIPbxIImportExRow& operator=(const CMsgUsrIPbxIImportExRow&) = default;

    DWORD m_row;
    DWORD m_column;
    CTI_CFG_ID m_item;
};

class CMsgUsrIPbxIImportExArray : public CArray<CMsgUsrIPbxIImportExRow, CMsgUsrIPbxIImportExRow&> {
public:
    CMsgUsrIPbxIImportExArray() {}
    CMsgUsrIPbxIImportExArray(const CMsgUsrIPbxIImportExArray& other) { Copy(other); }
    CMsgUsrIPbxIImportExArray& operator=(const CMsgUsrIPbxIImportExArray& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    virtual ~CMsgUsrIPbxIImportExArray() {}

    // Index of the first request with equal item, row and column; -1 when absent.
    int Find(const CMsgUsrIPbxIImportExRow& row) const;
    void GetAt(int index, CMsgUsrIPbxIImportExRow& row) const { row = GetData()[index]; }
    using CArray<CMsgUsrIPbxIImportExRow, CMsgUsrIPbxIImportExRow&>::GetAt;
};

// One cell to write.
class CMsgUsrIPbxIExportItemRow {
public:
    CMsgUsrIPbxIExportItemRow() : m_item(0), m_row(0), m_column(0), m_valueDataType(PBX_NO_TYPE) {}
    CMsgUsrIPbxIExportItemRow(CTI_CFG_ID item, DWORD row, DWORD column, CTI_CFG_DATA_TYPE valueType, const VARIANT& value)
        : m_item(item), m_row(row), m_column(column), m_valueDataType(valueType), m_value(value) {}
    CMsgUsrIPbxIExportItemRow(const CMsgUsrIPbxIExportItemRow&) = default;
    CMsgUsrIPbxIExportItemRow& operator=(const CMsgUsrIPbxIExportItemRow&) = default;
    virtual ~CMsgUsrIPbxIExportItemRow() {}

    CTI_CFG_ID m_item;
    DWORD m_row;
    DWORD m_column;
    CTI_CFG_DATA_TYPE m_valueDataType;
    COleVariant m_value;
};

// One element of an export: a single cell, or the cells of a write group (grouped 1).
class CMsgUsrIPbxIExportItemRowArray : public CBaseArray<CMsgUsrIPbxIExportItemRow, CMsgUsrIPbxIExportItemRow&> {
public:
    CMsgUsrIPbxIExportItemRowArray() : m_grouped(0) {}
    CMsgUsrIPbxIExportItemRowArray(const CMsgUsrIPbxIExportItemRowArray& other)
        : CBaseArray<CMsgUsrIPbxIExportItemRow, CMsgUsrIPbxIExportItemRow&>(other), m_grouped(other.m_grouped & 0xFF) {}
    CMsgUsrIPbxIExportItemRowArray& operator=(const CMsgUsrIPbxIExportItemRowArray& other)
    {
        if (this != &other) {
            Copy(other);
            m_grouped = other.m_grouped & 0xFF;
        }
        return *this;
    }
    virtual ~CMsgUsrIPbxIExportItemRowArray() {}

    // Index of the first cell with these three values, -1 when absent.
    int Find(CTI_CFG_ID item, DWORD row, DWORD column) const;
    void GetAt(int index, CMsgUsrIPbxIExportItemRow& row) const { row = GetData()[index]; }
    using CBaseArray<CMsgUsrIPbxIExportItemRow, CMsgUsrIPbxIExportItemRow&>::GetAt;

    DWORD m_grouped;
};

// The export message.
class CMsgUsrIPbxIExport : public CBaseArray<CMsgUsrIPbxIExportItemRowArray, CMsgUsrIPbxIExportItemRowArray&> {
public:
    CMsgUsrIPbxIExport() {}
    virtual ~CMsgUsrIPbxIExport() {}
};
