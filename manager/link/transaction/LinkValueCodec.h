// The byte forms of configuration cell values on the link. Each value data type
// has a storage type (one of the fundamental types 240 to 252) that fixes how one
// value is laid out; the codec keeps, per data-type id, what the received type
// descriptors said (base type, value count, option) to resolve it.
#pragma once
#include <afx.h>
#include <vector>

struct CLinkCell {
    DWORD row = 0x80000000;
    DWORD column = 0x80000000;
    COleVariant value;
};

class CLinkValueCodec {
public:
    CLinkValueCodec();

    // What the descriptors said about a data-type id.
    void SetBaseType(int type, int base) { m_base[type & 0xFF] = base; }
    void SetValueCount(int type, int count) { m_count[type & 0xFF] = count; }
    void SetOption(int type, int option) { m_option[type & 0xFF] = option; }
    int GetBaseType(int type) const { return m_base[type & 0xFF]; }
    int GetValueCount(int type) const { return m_count[type & 0xFF]; }
    int GetOption(int type) const { return m_option[type & 0xFF]; }

    enum EKind { KindInvalid, KindFundamental, KindBasic, KindHybrid, KindAlias, KindRestricted };
    static EKind GetKind(int type);

    int GetStorageType(int type) const;
    // Columns of an item: the value count of its column data type, 1 for none (255).
    int GetColumnCount(int columnType) const { return columnType == 255 ? 1 : GetValueCount(columnType); }

    // Appends one value; the caller appends the terminator.
    void EncodeValue(CByteArray& out, int type, int storage, const VARIANT& value) const;
    static void EncodeTerminator(CByteArray& out, int storage);
    static void EncodeDigits(const CString& text, CByteArray& out);
    // Reads packed digits up to their closing 0xFF (within n bytes); returns the bytes
    // read, 0xFF included, or 0 when no closing byte lies within n.
    static int DecodeDigits(const BYTE* p, int n, CString& text);

    // Reads the cells of the cell part (n bytes) row by row into cells, numbering
    // rows from *pRowIndex on (advanced per row). Never reads past n. The stored
    // form (a backup) reads a value type of no known kind as single bytes.
    void DecodeCells(const BYTE* p, int n, int valueType, int columnType, int storage, DWORD* pRowIndex,
                     std::vector<CLinkCell>& cells, bool storedForm = false) const;
    // Reads one value at p (n bytes left) without its terminator; returns the bytes
    // read, or -1 when the data ends inside the value.
    int DecodeOneValue(const BYTE* p, int n, int valueType, int storage, bool oneColumn, COleVariant& value) const {
        return DecodeValue(p, n, valueType, storage, oneColumn, value);
    }
    static int GetTerminatorSize(int storage) { return storage == 242 ? 2 : 1; }

    char GetDecimalSeparator() const { return m_separator; }

private:
    void EncodeText(CByteArray& out, int type, int storage, const CString& text, bool inList) const;
    CString FixedPointText(int type, const CString& text) const;
    static CString FixedPointFromDigits(const CString& digits);
    // Reads one value at p (n bytes left); returns bytes read, -1 when the data ends.
    int DecodeValue(const BYTE* p, int n, int valueType, int storage, bool oneColumn, COleVariant& value) const;

    int m_base[256];
    int m_count[256];
    int m_option[256];
    char m_separator;
};
