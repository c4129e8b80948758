// The storage form of configuration records: how a backup carries the telephone
// system's configuration. A cell, an item (five header fields and its cells), a
// record (one item for a system record, three for a station) and a section payload
// (records). The link thread builds them from the system's answers during a backup
// and turns them back into write messages during a restore; the backup thread
// writes and reads them in the backup file, so their Serialize form is that file's
// section format. A payload posted between threads belongs to the receiver; copies
// are deep.
#pragma once
#include <afx.h>

// One cell: row and column within its item, and the value (VT_I4, VT_NULL, VT_BSTR,
// VT_ARRAY|VT_I4 or VT_ARRAY|VT_BSTR as the link delivers them).
class CMsgPbxIStoInterfaceRow {
public:
    CMsgPbxIStoInterfaceRow() : m_row(0), m_column(0) {}
    CMsgPbxIStoInterfaceRow(LONG row, LONG column, const VARIANT& value) : m_row(row), m_column(column), m_value(value) {}
    CMsgPbxIStoInterfaceRow(const CMsgPbxIStoInterfaceRow& other) : m_row(0), m_column(0) { *this = other; }
    // Copies row, column and value; a null text stays null (the platform's variant
    // copy would make it an allocated empty text).
    CMsgPbxIStoInterfaceRow& operator=(const CMsgPbxIStoInterfaceRow& other);
    virtual ~CMsgPbxIStoInterfaceRow() { m_value.Clear(); }

    void Serialize(CArchive& ar);

    LONG m_row;
    LONG m_column;
    COleVariant m_value;
};

// One configuration item: its cells, then five header fields.
class CMsgPbxIStoInterfaceRowArray : public CArray<CMsgPbxIStoInterfaceRow, CMsgPbxIStoInterfaceRow&> {
public:
    CMsgPbxIStoInterfaceRowArray() : m_item(0), m_rowDataType(0), m_columnDataType(0), m_valueDataType(0), m_storageType(0) {}
    CMsgPbxIStoInterfaceRowArray(const CMsgPbxIStoInterfaceRowArray& other);
    CMsgPbxIStoInterfaceRowArray& operator=(const CMsgPbxIStoInterfaceRowArray& other);
    virtual ~CMsgPbxIStoInterfaceRowArray() {}

    void Serialize(CArchive& ar) override;

    LONG m_item;
    LONG m_rowDataType;
    LONG m_columnDataType;
    LONG m_valueDataType;
    LONG m_storageType;  // the fundamental type (240..254) the values are coded in on the wire
};

// One record: a system item, or the three items of one station.
class CMsgPbxIStoInterface : public CArray<CMsgPbxIStoInterfaceRowArray, CMsgPbxIStoInterfaceRowArray&> {
public:
    CMsgPbxIStoInterface() {}
    CMsgPbxIStoInterface(const CMsgPbxIStoInterface& other);
    CMsgPbxIStoInterface& operator=(const CMsgPbxIStoInterface& other);
    virtual ~CMsgPbxIStoInterface() {}

    void Serialize(CArchive& ar) override;
};

// One section payload: the records of one message.
class CMsgPbxIStoInterfaceArray : public CArray<CMsgPbxIStoInterface, CMsgPbxIStoInterface&> {
public:
    CMsgPbxIStoInterfaceArray() {}
    CMsgPbxIStoInterfaceArray(const CMsgPbxIStoInterfaceArray& other);
    CMsgPbxIStoInterfaceArray& operator=(const CMsgPbxIStoInterfaceArray& other);
    virtual ~CMsgPbxIStoInterfaceArray() {}

    void Serialize(CArchive& ar) override;
};
