// Data-type descriptors: the telephone system's data-type records as a backup keeps
// them, one small object per record with a compact stored form. Records and stored
// forms come from outside (the link, a backup file), so every count is checked
// against the bytes that are really there.
#pragma once
#include "PbxTypes.h"

class CDataTypeInterface {
public:
    explicit CDataTypeInterface(BYTE typeId = 0) : m_typeId(typeId) {}
    virtual ~CDataTypeInterface() {}
    // Writes or reads the stored form; the base handles the type id.
    virtual void Serialize(CArchive& ar);
    // Fills the descriptor from the record bytes that follow the type id and the
    // byte after it (record byte 2 on), length bytes in all, the continuation byte
    // included. False, and nothing changed, when the record is too short for what
    // it announces.
    virtual bool SetFromRecord(const BYTE* data, int length) = 0;

    BYTE m_typeId;

    // A new descriptor of the form that the type id's kind selects; null for
    // fundamental and invalid ids.
    static CDataTypeInterface* CreateForType(BYTE typeId);

protected:
    static void ReadExact(CArchive& ar, void* buffer, UINT size);
};

class CBasicDataTypeInterface : public CDataTypeInterface {
public:
    explicit CBasicDataTypeInterface(BYTE typeId = 0) : CDataTypeInterface(typeId), m_valueCount(0), m_baseType(0) {}
    void Serialize(CArchive& ar) override;
    bool SetFromRecord(const BYTE* data, int length) override;

    // Value texts longer than a record could carry are refused when reading.
    static constexpr DWORD kMaxTextLength = 0x10000;

    WORD m_valueCount;
    BYTE m_baseType;
    CByteArray m_texts;
};

class CRestrictDataTypeInterface : public CDataTypeInterface {
public:
    explicit CRestrictDataTypeInterface(BYTE typeId = 0)
        : CDataTypeInterface(typeId), m_option(0), m_maxCount(0), m_baseType(0) {}
    void Serialize(CArchive& ar) override;
    bool SetFromRecord(const BYTE* data, int length) override;

    BYTE m_option;
    BYTE m_maxCount;
    BYTE m_baseType;
    CByteArray m_excluded;
};

class CHybridDataTypeInterface : public CDataTypeInterface {
public:
    explicit CHybridDataTypeInterface(BYTE typeId = 0) : CDataTypeInterface(typeId), m_secondByte(0) {}
    void Serialize(CArchive& ar) override;
    bool SetFromRecord(const BYTE* data, int length) override;

    BYTE m_secondByte;  // stored in its place; the record's option byte is not copied
    CByteArray m_members;
};

class CAliasDataTypeInterface : public CDataTypeInterface {
public:
    explicit CAliasDataTypeInterface(BYTE typeId = 0) : CDataTypeInterface(typeId), m_baseType(0) {}
    void Serialize(CArchive& ar) override;
    bool SetFromRecord(const BYTE* data, int length) override;

    WORD m_baseType;
};
