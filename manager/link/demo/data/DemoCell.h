// One cell of a demonstration configuration item, as plain constant data.
//
// The demonstration data set is written as constexpr tables of these cells, so the
// compiler builds it before any code runs: there is no order of construction between
// translation units to get wrong. The thread that serves the data turns the cells into
// VARIANT rows when it first needs them.
//
// This header uses the standard library only, so that other programs (the telephone
// system simulator, the export tool) can compile the data set as it stands.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace DemoData {

// Row or column of the end marker and of "no index".
constexpr int32_t NoIndex = INT32_MIN;

// What a cell holds. The cache receives Number as VT_I4, Text as VT_BSTR, Empty as
// VT_EMPTY, NumberList as a one-dimensional VT_ARRAY|VT_I4 and TextList as a
// one-dimensional VT_ARRAY|VT_BSTR (both with lower bound 0, possibly without elements).
enum class ValueKind : uint8_t { Number, Text, Empty, NumberList, TextList };

// The longest lists of the built-in data: four numbers, three texts.
constexpr int MaxListNumbers = 4;
constexpr int MaxListTexts = 3;

struct Cell {
    int32_t row;
    int32_t column;
    ValueKind kind;
    int32_t number;             // Number
    const char* text;           // Text
    uint8_t count;              // NumberList, TextList: elements used
    int32_t numbers[MaxListNumbers];
    const char* texts[MaxListTexts];

    // The end marker closes every row list: both indexes are NoIndex.
    constexpr bool IsEnd() const { return row == NoIndex && column == NoIndex; }
};

constexpr Cell Blank(int32_t row, int32_t column, ValueKind kind)
{
    Cell cell{};
    cell.row = row;
    cell.column = column;
    cell.kind = kind;
    cell.number = 0;
    cell.text = nullptr;
    cell.count = 0;
    for (int i = 0; i < MaxListNumbers; ++i)
        cell.numbers[i] = 0;
    for (int i = 0; i < MaxListTexts; ++i)
        cell.texts[i] = nullptr;
    return cell;
}

// A number in (row, column).
constexpr Cell Number(int32_t row, int32_t column, int32_t value)
{
    Cell cell = Blank(row, column, ValueKind::Number);
    cell.number = value;
    return cell;
}
// A number in column 0.
constexpr Cell Number(int32_t row, int32_t value) { return Number(row, 0, value); }

// A text (possibly empty) in column 0.
constexpr Cell Text(int32_t row, const char* value)
{
    Cell cell = Blank(row, 0, ValueKind::Text);
    cell.text = value;
    return cell;
}

// A cell that holds no value (VT_EMPTY) in column 0.
constexpr Cell Empty(int32_t row) { return Blank(row, 0, ValueKind::Empty); }

// A list of numbers in column 0; {} is a list without elements.
constexpr Cell Numbers(int32_t row, std::initializer_list<int32_t> values)
{
    Cell cell = Blank(row, 0, ValueKind::NumberList);
    if (values.size() > MaxListNumbers)
        throw "a number list of the demonstration data is longer than MaxListNumbers";
    for (int32_t value : values)
        cell.numbers[cell.count++] = value;
    return cell;
}

// A list of texts in column 0; {} is a list without elements.
constexpr Cell Texts(int32_t row, std::initializer_list<const char*> values)
{
    Cell cell = Blank(row, 0, ValueKind::TextList);
    if (values.size() > MaxListTexts)
        throw "a text list of the demonstration data is longer than MaxListTexts";
    for (const char* value : values)
        cell.texts[cell.count++] = value;
    return cell;
}

// The end marker of a row list.
constexpr Cell End() { return Blank(NoIndex, NoIndex, ValueKind::Empty); }

} // namespace DemoData
