// The value-list part of basic and primitive data types: the rows of a type's values
// and how a value becomes its text (the received list, the built-in value-text
// table, or the plain number).
#pragma once
#include "PbxDataType.h"

class CPbxDataTypeTextMap : public virtual CPbxDataType {
public:
    enum EMode {
        ModeNone = 0,    // no source chosen yet: nothing formats
        ModeList = 1,    // the value is a position in the rows; the row gives the text
        ModeTable = 2,   // the rows hold values; texts come from the value-text table
        ModeNumber = 3,  // the value printed as a decimal number
    };

    static constexpr DWORD kUnresolved = 0x80000000;  // text id not resolved yet
    static constexpr DWORD kTextRow = 0xFFFFFFFF;     // the row holds its own text

    class CMapDataRow : public CObject {
    public:
        CMapDataRow() : m_textId(kUnresolved) {}
        CMapDataRow(const CMapDataRow& other) : CObject(), m_value(other.m_value), m_textId(other.m_textId) {}
        CMapDataRow& operator=(const CMapDataRow& other)
        {
            m_value = other.m_value;
            m_textId = other.m_textId;
            return *this;
        }
        // Stores the value alone; the text id is resolved again after loading.
        void Serialize(CArchive& ar) override;
        // The language text of the row's text id.
        void GetText(CString& text) const;

        COleVariant m_value;
        DWORD m_textId;
    };

    class CMapDataRowArray : public CArray<CMapDataRow, CMapDataRow&> {
    public:
        // Appends a VT_I4 row whose text is not resolved yet.
        void AddValue(long value);
        bool HasValue(long value) const;
        // True when a row holds a text of its own (a list of texts was received).
        bool HoldsTexts() const;
        // Marks every row unresolved; answers the number of rows.
        int ResetValues();
    };

    CPbxDataTypeTextMap() : m_mode(ModeNone) {}

    bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const override;
    using CPbxDataType::GetCount;
    int GetCount() const { return static_cast<int>(m_rows.GetSize()); }
    EMode GetMode() const { return m_mode; }
    void SetMode(EMode mode) { m_mode = mode; }
    // Table mode when the value-text table names the type and the rows hold no texts
    // of their own, else list mode when no mode was chosen yet.
    void UpdateMode();
    // Gives unresolved rows the table's text ids of one firmware family; true when at
    // least one row got a text id.
    bool ResolveTexts(int family);
    void Copy(const CPbxDataTypeTextMap& other);

    CMapDataRowArray& GetRows() { return m_rows; }
    const CMapDataRowArray& GetRows() const { return m_rows; }

protected:
    CMapDataRowArray m_rows;
    EMode m_mode;
};
