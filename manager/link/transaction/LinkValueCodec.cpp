/*
 * Turns configuration cell values into link bytes and back, with the layout chosen by a storage
 * type. GetStorageType follows a data type's bases until it reaches one, so the descriptors'
 * values must be set before types are resolved or values coded. EncodeValue picks the form by
 * variant type and passes texts through EncodeText and the digit packers. DecodeCells walks a run
 * of bytes, letting DecodeValue take one value at a time and skipping the terminators between
 * them. Both directions consult the same per-type tables, so their rules must change together.
 */
#include "LinkValueCodec.h"

namespace {
int FieldBytes(int storage) {
    switch (storage) {
    case 246: return 1;
    case 247: return 2;
    case 248: return 3;
    case 249: return 2;
    case 250: return 5;
    case 251: return 4;
    }
    return 0;
}
bool IsNumberFields(int storage) { return storage >= 246 && storage <= 251; }

BYTE Nibble(char c) {
    if (c == '*')
        return 11;
    if (c == '#')
        return 12;
    // ASCII digits carry their value in the low four bits: '7' is 0x37 and gives 7.
    return BYTE(c & 0x0F);
}

SAFEARRAY* MakeArray(VARTYPE vt, const std::vector<LONG>& numbers, const std::vector<CString>& texts) {
    ULONG n = (ULONG)(vt == VT_I4 ? numbers.size() : texts.size());
    SAFEARRAY* array = ::SafeArrayCreateVector(vt, 0, n);
    for (LONG i = 0; i < (LONG)n; ++i) {
        if (vt == VT_I4) {
            LONG v = numbers[i];
            ::SafeArrayPutElement(array, &i, &v);
        } else {
            // SafeArrayPutElement stores its own copy of a BSTR, so this one has to be freed here.
            BSTR b = texts[i].AllocSysString();
            ::SafeArrayPutElement(array, &i, b);
            ::SysFreeString(b);
        }
    }
    return array;
}

void SetArray(COleVariant& value, VARTYPE vt, const std::vector<LONG>& numbers, const std::vector<CString>& texts) {
    // Clearing first releases what the variant held. The new array then belongs to the variant,
    // which destroys it.
    value.Clear();
    V_VT(&value) = VARTYPE(VT_ARRAY | vt);
    V_ARRAY(&value) = MakeArray(vt, numbers, texts);
}

void SetText(COleVariant& value, const CString& text) {
    value.Clear();
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = text.AllocSysString();
}

void SetNumber(COleVariant& value, LONG n) {
    value.Clear();
    V_VT(&value) = VT_I4;
    V_I4(&value) = n;
}

void SetNull(COleVariant& value) {
    value.Clear();
    V_VT(&value) = VT_NULL;
}
}  // namespace

CLinkValueCodec::CLinkValueCodec() : m_separator('.') {
    for (int i = 0; i < 256; ++i) {
        // 255 is of no known kind, so a restricted or alias type without a descriptor resolves to
        // 241.
        m_base[i] = 255;
        m_count[i] = 1;
        m_option[i] = 0;
    }
}

CLinkValueCodec::EKind CLinkValueCodec::GetKind(int type) {
    if (type >= 240 && type <= 254)
        return KindFundamental;
    if (type >= 0 && type <= 92)
        return KindBasic;
    if (type >= 128 && type <= 134)
        return KindHybrid;
    if (type >= 224 && type <= 228)
        return KindAlias;
    if (type >= 144 && type <= 216)
        return KindRestricted;
    return KindInvalid;
}

int CLinkValueCodec::GetStorageType(int type) const {
    // Bounded: a chain of bases that loops resolves to the default.
    for (int depth = 0; depth < 256; ++depth) {
        switch (GetKind(type)) {
        case KindFundamental:
            return type;
        case KindBasic:
        case KindHybrid:
            return GetValueCount(type) < 256 ? 241 : 242;
        case KindAlias:
        case KindRestricted:
            type = GetBaseType(type);
            continue;
        default:
            return 241;
        }
    }
    return 241;
}

void CLinkValueCodec::EncodeTerminator(CByteArray& out, int storage) {
    out.Add(0xFF);
    // Must stay equal to GetTerminatorSize, by which DecodeCells skips.
    if (storage == 242)
        out.Add(0xFF);
}

void CLinkValueCodec::EncodeDigits(const CString& text, CByteArray& out) {
    int n = text.GetLength();
    for (int i = 0; i < n; i += 2) {
        BYTE high = Nibble(text[i]);
        // An unpaired last digit gets 15 as filler: "123" becomes 12 3F, then FF.
        BYTE low = i + 1 < n ? Nibble(text[i + 1]) : 15;
        out.Add(BYTE((high << 4) | low));
    }
    out.Add(0xFF);
}

int CLinkValueCodec::DecodeDigits(const BYTE* p, int n, CString& text) {
    text.Empty();
    for (int i = 0; i < n; ++i) {
        // Tested before the byte is split, since 0xFF ends the digits and is no pair of half
        // bytes.
        if (p[i] == 0xFF)
            return i + 1;
        BYTE nibbles[2] = {BYTE(p[i] >> 4), BYTE(p[i] & 0x0F)};
        for (int k = 0; k < 2; ++k) {
            BYTE v = nibbles[k];
            if (v == 11)
                text += '*';
            else if (v == 12)
                text += '#';
            else if (v == 15 && k == 1)
                continue;
            else {
                char digits[4];
                wsprintfA(digits, "%d", v);
                text += digits;
            }
        }
    }
    return 0;
}

CString CLinkValueCodec::FixedPointText(int type, const CString& text) const {
    int d = GetOption(type);
    int sep = text.Find(m_separator);
    CString whole = sep < 0 ? text : text.Left(sep);
    CString fraction = sep < 0 ? CString() : text.Mid(sep + 1);
    // The count covers the whole digits, the decimals and the closing digit: 10 with 3 decimals
    // leaves 6. A longer whole part is neither padded nor cut.
    int wholeDigits = GetValueCount(type) - d - 1;
    // The last digit tells the reader where the fraction starts: a fraction longer than
    // the type's decimals would shift every digit into the whole part ("60.00" with no
    // decimals arrived as 6000), so it is cut to them, as the value's edit cuts it.
    if (fraction.GetLength() > d)
        fraction = fraction.Left(d);
    while (whole.GetLength() < wholeDigits)
        whole = "0" + whole;
    while (fraction.GetLength() < d)
        fraction += "0";
    CString digits = whole + fraction;
    char last[4];
    wsprintfA(last, "%d", d % 10);
    return digits + last;
}

CString CLinkValueCodec::FixedPointFromDigits(const CString& digits) {
    if (digits.IsEmpty())
        return CString();
    int d = digits[digits.GetLength() - 1] - '0';
    CString rest = digits.Left(digits.GetLength() - 1);
    // A closing character that is no digit, or a digit larger than the number of digits before it,
    // is taken as no decimals: "53" gives "5.".
    if (d < 0 || d > rest.GetLength())
        d = 0;
    CString whole = rest.Left(rest.GetLength() - d);
    CString fraction = rest.Right(d);
    // Stops at one character, so 000 leaves "0".
    while (fraction.GetLength() > 1 && fraction[fraction.GetLength() - 1] == '0')
        fraction = fraction.Left(fraction.GetLength() - 1);
    char number[16];
    wsprintfA(number, "%ld", whole.IsEmpty() ? 0L : atol(whole));
    return CString(number) + "." + fraction;
}

void CLinkValueCodec::EncodeText(CByteArray& out, int type, int storage, const CString& text, bool inList) const {
    if (storage == 243) {
        if (text.IsEmpty())
            out.Add(0xFF);
        else
            EncodeDigits(text, out);
    } else if (storage == 244) {
        for (int i = 0; i < text.GetLength(); ++i)
            out.Add(BYTE(text[i]));
        out.Add(0);
    } else if (IsNumberFields(storage)) {
        if (text.IsEmpty()) {
            if (!inList)
                out.Add(0xFF);
            return;
        }
        // Each pair of digits becomes one byte, so "0930" gives 9 and 30; a last digit without a
        // partner is not written.
        for (int i = 0; i + 1 < text.GetLength(); i += 2)
            out.Add(BYTE(atoi(text.Mid(i, 2))));
    } else if (storage == 252) {
        EncodeDigits(FixedPointText(type, text), out);
    } else if (!inList) {
        out.Add(0);
    }
}

// A variant type without a branch below appends nothing.
void CLinkValueCodec::EncodeValue(CByteArray& out, int type, int storage, const VARIANT& value) const {
    VARTYPE vt = V_VT(&value);
    if (vt == VT_NULL) {
        EncodeTerminator(out, storage);
    } else if (vt == VT_I4) {
        out.Add(BYTE(V_I4(&value) & 0xFF));
        if (storage == 242)
            out.Add(BYTE((V_I4(&value) >> 8) & 0xFF));
    } else if (vt == VT_BSTR) {
        EncodeText(out, type, storage, CString(V_BSTR(&value)), false);
    } else if (vt == (VT_ARRAY | VT_I4) && V_ARRAY(&value) != NULL) {
        SAFEARRAY* array = V_ARRAY(&value);
        // These are the bounds of an empty list, so an array whose bounds cannot be read counts as
        // empty.
        LONG lo = 0, hi = -1;
        ::SafeArrayGetLBound(array, 1, &lo);
        ::SafeArrayGetUBound(array, 1, &hi);
        if (storage != 240 && storage != 241 && storage != 242)
            return;
        if (hi < lo) {
            // DecodeValue skips this marker under the same condition. If the two differed, the
            // cells after an empty list would be read out of step.
            if (GetOption(type) == 0 && GetValueCount(type) == 1)
                EncodeTerminator(out, storage);
            return;
        }
        for (LONG i = lo; i <= hi; ++i) {
            LONG v = 0;
            ::SafeArrayGetElement(array, &i, &v);
            out.Add(BYTE(v & 0xFF));
            if (storage == 242)
                out.Add(BYTE((v >> 8) & 0xFF));
        }
    } else if (vt == (VT_ARRAY | VT_BSTR) && V_ARRAY(&value) != NULL) {
        if (!(storage == 243 || storage == 244 || IsNumberFields(storage) || storage == 252))
            return;
        SAFEARRAY* array = V_ARRAY(&value);
        LONG lo = 0, hi = -1;
        ::SafeArrayGetLBound(array, 1, &lo);
        ::SafeArrayGetUBound(array, 1, &hi);
        for (LONG i = lo; i <= hi; ++i) {
            BSTR b = NULL;
            ::SafeArrayGetElement(array, &i, &b);
            EncodeText(out, type, storage, CString(b), true);
            ::SysFreeString(b);
        }
    }
}

// Returns 0 for a value that takes no bytes of its own, such as an empty field; DecodeCells still
// moves on by the terminator.
int CLinkValueCodec::DecodeValue(const BYTE* p, int n, int valueType, int storage, bool oneColumn,
                                 COleVariant& value) const {
    if (n <= 0)
        return -1;
    EKind kind = GetKind(valueType);
    // Matters only in the number storages, where a restricted type's value is a run of numbers up
    // to 0xFF.
    bool list = kind == KindRestricted;
    if (storage == 240 || storage == 241 || storage == 242) {
        int width = storage == 242 ? 2 : 1;
        if (!list) {
            if (n < width)
                return -1;
            LONG v = width == 2 ? LONG(p[0] | (p[1] << 8)) : LONG(p[0]);
            bool empty = width == 2 ? (p[0] == 0xFF && p[1] == 0xFF) : p[0] == 0xFF;
            if (empty && oneColumn)
                SetNull(value);
            else
                SetNumber(value, v);
            return width;
        }
        std::vector<LONG> numbers;
        int i = 0;
        while (i + width <= n && p[i] != 0xFF && (width == 1 || p[i + 1] != 0xFF)) {
            numbers.push_back(width == 2 ? LONG(p[i] | (p[i + 1] << 8)) : LONG(p[i]));
            i += width;
        }
        if (numbers.empty() && GetOption(valueType) == 0 && GetValueCount(valueType) == 1)
            i += width;  // the empty list's own marker
        SetArray(value, VT_I4, numbers, {});
        // Skipping a two-byte marker passes the end when only one byte is left, which counts as
        // cut data.
        return i <= n ? i : -1;
    }
    if (storage == 243 || storage == 252) {
        CString digits;
        int used = DecodeDigits(p, n, digits);
        if (used == 0)
            return -1;
        SetText(value, storage == 252 ? FixedPointFromDigits(digits) : digits);
        return used;
    }
    if (storage == 244) {
        std::vector<CString> texts;
        int i = 0;
        // The texts end at an 0xFF where the next one would start, or at the end of the data.
        // Running out inside a text is an error, because its closing 0 is missing.
        while (i < n && p[i] != 0xFF) {
            int start = i;
            while (i < n && p[i] != 0)
                ++i;
            if (i >= n)
                return -1;
            texts.push_back(CString(reinterpret_cast<const char*>(p + start), i - start));
            ++i;
        }
        // A list of one text thus reads back as plain text, and no text at all gives an empty
        // array.
        if (texts.size() == 1)
            SetText(value, texts[0]);
        else
            SetArray(value, VT_BSTR, {}, texts);
        return i;
    }
    if (IsNumberFields(storage)) {
        // These two value types hold a double group: with storage 247 a value takes 2 * 2 = 4
        // bytes.
        int fields = (valueType == 148 || valueType == 183) ? 2 : 1;
        int size = FieldBytes(storage) * fields;
        auto read = [&](const BYTE* q) {
            CString text;
            for (int k = 0; k < size; ++k) {
                char two[4];
                // The remainder keeps a byte to two digits, so the text has exactly 2 * size
                // characters and the buffer suffices: 5 gives "05".
                wsprintfA(two, "%02d", q[k] % 100);
                text += two;
            }
            return text;
        };
        if (valueType == 183) {
            std::vector<CString> texts;
            int i = 0;
            while (i < n && p[i] != 0xFF) {
                if (i + size > n)
                    return -1;
                texts.push_back(read(p + i));
                i += size;
            }
            SetArray(value, VT_BSTR, {}, texts);
            return i;
        }
        // Comes before the length check, because a lone 0xFF at the end of the data is shorter
        // than a value but still an empty one.
        if (p[0] == 0xFF) {
            SetText(value, CString());
            return 0;  // the 0xFF is the terminator itself
        }
        if (size > n)
            return -1;
        SetText(value, read(p));
        return size;
    }
    return -1;
}

void CLinkValueCodec::DecodeCells(const BYTE* p, int n, int valueType, int columnType, int storage, DWORD* pRowIndex,
                                  std::vector<CLinkCell>& cells, bool storedForm) const {
    if (storage < 240 || storage > 252 || storage == 245)
        return;
    int columns = GetColumnCount(columnType);
    // With a count of 0 or less, rows would otherwise pass without a cell being read.
    if (columns < 1)
        columns = 1;
    bool hasColumns = columnType != 255;
    int term = GetTerminatorSize(storage);
    int at = 0;
    // Here two bytes at a time become a cell of -1 whose row and column keep their default
    // 0x80000000, and the row index stays put. An odd last byte is dropped: 5 bytes give 2 cells.
    if ((storage == 240 || storage == 241) && GetKind(valueType) == KindInvalid && !storedForm) {
        while (at + 2 <= n) {
            CLinkCell cell;
            SetNumber(cell.value, -1);
            cells.push_back(cell);
            at += 2;
        }
        return;
    }
    while (at < n) {
        for (int column = 0; column < columns && at < n; ++column) {
            CLinkCell cell;
            int used = DecodeValue(p + at, n - at, valueType, storage, !hasColumns || columns == 1, cell.value);
            // After a cut value the start of the next is unknown, so reading ends. Cells already
            // read stay, and the unfinished row is not counted in *pRowIndex.
            if (used < 0)
                return;
            cell.row = *pRowIndex;
            cell.column = (DWORD)column;
            cells.push_back(cell);
            // The terminator has at least one byte, so the loop advances even when used is 0.
            at += used + term;
        }
        // An item with a column type closes its rows with one more terminator, even when it has a
        // single column.
        if (hasColumns)
            at += term;
        ++*pRowIndex;
    }
}
