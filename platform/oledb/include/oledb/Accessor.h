// Accessors: which columns of a rowset fill which fields of a row class, by ordinal
// (1 = the first column of the statement).
//
// A row class lists its bindings with the column-map macros:
//
//   class CDBMenuRow {
//   public:
//       LONG m_key;
//       char m_text[256];
//       BEGIN_COLUMN_MAP(CDBMenuRow)
//           COLUMN_ENTRY(1, m_key)
//           COLUMN_ENTRY(3, m_text)
//       END_COLUMN_MAP()
//   };
//
// or, with several accessors (for instance one for the whole row and one that holds
// only the key columns of an index seek), with BEGIN_ACCESSOR_MAP(class, count),
// BEGIN_ACCESSOR(index, auto) ... END_ACCESSOR() ... END_ACCESSOR_MAP(). Auto accessors
// are filled on every move; the others only provide values (such as seek keys).
//
// Fields are 32-bit integers (LONG, int, DWORD) or fixed char arrays. Texts are
// converted to the ANSI code page and cut to the array's size, always terminated.
// A NULL value reads as 0 or as the empty text.
#pragma once
#include <windows.h>
#include <stddef.h>
#include <vector>

namespace oledb {

enum class BindType
{
    Int32,
    Text
};

struct CBinding
{
    int accessor;
    bool autoAccessor;
    ULONG ordinal;
    BindType type;
    void* data;
    size_t size;  // bytes of the field
};

class CBindingList
{
public:
    void BeginAccessor(int index, bool autoAccessor)
    {
        m_accessor = index;
        m_auto = autoAccessor;
    }
    void Add(ULONG ordinal, LONG& value) { Append(ordinal, BindType::Int32, &value, sizeof(value)); }
    void Add(ULONG ordinal, int& value) { Append(ordinal, BindType::Int32, &value, sizeof(value)); }
    void Add(ULONG ordinal, DWORD& value) { Append(ordinal, BindType::Int32, &value, sizeof(value)); }
    template <size_t N>
    void Add(ULONG ordinal, char (&text)[N])
    {
        Append(ordinal, BindType::Text, text, N);
    }

    void Clear() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }
    const std::vector<CBinding>& Items() const { return m_items; }

private:
    void Append(ULONG ordinal, BindType type, void* data, size_t size)
    {
        m_items.push_back(CBinding{m_accessor, m_auto, ordinal, type, data, size});
    }

    int m_accessor = 0;
    bool m_auto = true;
    std::vector<CBinding> m_items;
};

// Binds a row class's fields to the rowset that derives from it.
template <class TRow>
class CAccessor : public TRow
{
public:
    CAccessor() {}
    CAccessor(const CAccessor&) = delete;
    CAccessor& operator=(const CAccessor&) = delete;

protected:
    // The bindings of this object's own fields, collected on first use.
    const CBindingList& GetBindings()
    {
        if (m_bindings.IsEmpty())
            TRow::_BindColumns(m_bindings);
        return m_bindings;
    }

private:
    CBindingList m_bindings;
};

}  // namespace oledb

#define BEGIN_COLUMN_MAP(row_class)                         \
public:                                                     \
    static int _GetAccessorCount() { return 1; }            \
    void _BindColumns(::oledb::CBindingList& _bindings)     \
    {                                                       \
        _bindings.BeginAccessor(0, true);
#define END_COLUMN_MAP() }

#define BEGIN_ACCESSOR_MAP(row_class, count)                \
public:                                                     \
    static int _GetAccessorCount() { return count; }        \
    void _BindColumns(::oledb::CBindingList& _bindings)     \
    {
#define BEGIN_ACCESSOR(index, auto_accessor) _bindings.BeginAccessor(index, auto_accessor);
#define END_ACCESSOR()
#define END_ACCESSOR_MAP() }

#define COLUMN_ENTRY(ordinal, member) _bindings.Add(ordinal, member);

// The statement a command runs when it is opened without one.
#define DEFINE_COMMAND(row_class, sql) \
public:                                \
    static const char* GetDefaultCommand() { return sql; }
