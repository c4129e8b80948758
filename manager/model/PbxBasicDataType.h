// Basic data types (ids 0 to 92): the enumerations of the configuration. Their value
// lists arrive packed by the fundamental base type; a list may be announced with a
// total count and sent short, the rest counted on from the last value sent.
#pragma once
#include "PbxDataTypeTextMap.h"
#include <tolbak/BaseArray.h>

class CPbxBasicDataType : public virtual CPbxDataType, public virtual CPbxDataTypeTextMap {
public:
    typedef CBaseArray<unsigned int, unsigned int> CTextIdArray;

    CPbxBasicDataType();
    // A type from a value list in the link's packing for the base type.
    CPbxBasicDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, const BYTE* data, int length, int count);
    // A type whose values are positions in a list of language text ids.
    CPbxBasicDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, const CTextIdArray& textIds);
    CPbxBasicDataType(const CPbxBasicDataType& other);
    CPbxBasicDataType& operator=(const CPbxBasicDataType& other);

    virtual void Copy(const CPbxBasicDataType& other);

    bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const override;
    using CPbxDataTypeTextMap::GetCount;
    int GetCount(const CPbxDataTypeSet* set) const override;
    CPbxDataType* Assign(const CPbxDataType& other) override;
    void Create(CPbxDataTypeSet* set, CTI_CFG_DATA_TYPE id, CTI_CFG_ID item) override;
    void Serialize(CArchive& ar) override;

    // Appends the values of one record; count is the type's total, fill asks for
    // counting on from the record's last value up to that total.
    void AddValues(const BYTE* data, int length, int count, bool fill);
    void AddByteValues(const BYTE* data, int length, int count, bool fill);
    void AddWordValues(const BYTE* data, int length, int count, bool fill);
    void AddDigitValues(const BYTE* data, int length, int count, bool fill);
    void AddTextValues(const BYTE* data, int length, int count, bool fill);
    // Reads one packed digit string; answers the bytes consumed (at least one while
    // bytes remain, so a parse over a record always ends).
    static int DecodeDigitString(const BYTE* p, CString& out, int& remaining);
    // A digit string as a row: a text row in list mode, else its decimal number.
    void AddValueText(const char* text);
    // A text row (VT_BSTR, text id 0xFFFFFFFF).
    void AddText(const char* text);

    bool UsesTextIds() const { return m_useTextIds; }
    const CTextIdArray& GetTextIds() const { return m_textIds; }

private:
    // How many values counting on must add after a record that gave `given` values.
    int MissingValues(int count, int given, int rowsBefore, bool fill) const;

    CTextIdArray m_textIds;
    bool m_useTextIds;
};
