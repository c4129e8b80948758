// A table of cells standing in for the cache, with data-type counts and a record of
// the notices shown.
#pragma once
#include <map>
#include <tuple>
#include <vector>
#include "ScreenCells.h"

// Keeps cells in a map keyed by item, row and column, so that code written against IScreenCells
// can run on plain memory. Tests fill it with the Put methods, which leave the write counter
// alone, while the Set methods of the interface raise it; both store through At, and the getters
// read through Find. A cell has one kind at a time, and a getter succeeds only when the cell
// exists with the kind it asks for. The counts and value types are public maps that a test fills
// before the tested code asks for them.
class CFakeScreenCells : public IScreenCells {
public:
    // The kind decides which field counts. Changing it leaves the other fields as they were: after
    // PutText and then PutLong on one cell, the text is still held but GetText answers false.
    struct Cell {
        enum Kind { Number, Text, Numbers, Texts } kind = Number;
        long number = 0;
        CString text;
        std::vector<long> numbers;
        std::vector<CString> texts;
    };
    typedef std::tuple<CTI_CFG_ID, int, int> Key;

    // The column comes last here, but before the value in SetLong. Both orders compile for whole
    // numbers, so a mix-up would only show as a cell in the wrong place.
    void PutLong(CTI_CFG_ID item, int row, long value, int column = 0) { At(item, row, column, Cell::Number).number = value; }
    void PutText(CTI_CFG_ID item, int row, const char* text, int column = 0) { At(item, row, column, Cell::Text).text = text; }
    void PutNumbers(CTI_CFG_ID item, int row, std::vector<long> values) { At(item, row, 0, Cell::Numbers).numbers = values; }
    void PutTexts(CTI_CFG_ID item, int row, std::vector<CString> texts) { At(item, row, 0, Cell::Texts).texts = texts; }

    bool GetText(CTI_CFG_ID item, int row, int column, CString& text) override
    {
        const Cell* cell = Find(item, row, column, Cell::Text);
        // The comma expression copies the value and yields true. On a missing cell or another kind
        // the caller's variable stays untouched.
        return cell ? (text = cell->text, true) : false;
    }
    bool GetLong(CTI_CFG_ID item, int row, int column, long& value) override
    {
        const Cell* cell = Find(item, row, column, Cell::Number);
        return cell ? (value = cell->number, true) : false;
    }
    bool GetNumbers(CTI_CFG_ID item, int row, int column, std::vector<long>& values) override
    {
        const Cell* cell = Find(item, row, column, Cell::Numbers);
        return cell ? (values = cell->numbers, true) : false;
    }
    bool GetTexts(CTI_CFG_ID item, int row, int column, std::vector<CString>& texts) override
    {
        const Cell* cell = Find(item, row, column, Cell::Texts);
        return cell ? (texts = cell->texts, true) : false;
    }
    bool SetText(CTI_CFG_ID item, int row, int column, const char* text) override
    {
        // Counts the call even when the stored text stays the same, so an unchanged counter proves
        // that no Set method ran.
        ++writes;
        At(item, row, column, Cell::Text).text = text;
        return true;
    }
    bool SetLong(CTI_CFG_ID item, int row, int column, long value) override
    {
        ++writes;
        At(item, row, column, Cell::Number).number = value;
        return true;
    }
    bool SetNumbers(CTI_CFG_ID item, int row, int column, const std::vector<long>& values) override
    {
        ++writes;
        At(item, row, column, Cell::Numbers).numbers = values;
        return true;
    }
    bool SetTexts(CTI_CFG_ID item, int row, int column, const std::vector<CString>& texts) override
    {
        ++writes;
        At(item, row, column, Cell::Texts).texts = texts;
        return true;
    }
    int GetTypeCount(CTI_CFG_DATA_TYPE type) override
    {
        auto found = counts.find(type);
        // A type without an entry gives -1, which differs from an entry of 0.
        return found == counts.end() ? -1 : found->second;
    }
    int GetMaxCount(CTI_CFG_DATA_TYPE type) override
    {
        auto found = maxCounts.find(type);
        return found == maxCounts.end() ? -1 : found->second;
    }
    CTI_CFG_DATA_TYPE GetValueType(CTI_CFG_DATA_TYPE type, long value) override
    {
        auto found = valueTypes.find({type, value});
        // A type without an entry for this value stands for itself: with {133, 20} mapped to 81,
        // value 20 gives 81 and value 9 gives 133.
        return found == valueTypes.end() ? type : found->second;
    }

    // Drops the result of GetText, so an absent cell, a cell of another kind and an empty text all
    // read as an empty string. Use GetText where the difference matters.
    CString Text(CTI_CFG_ID item, int row, int column = 0)
    {
        CString text;
        GetText(item, row, column, text);
        return text;
    }
    std::vector<long> Numbers(CTI_CFG_ID item, int row)
    {
        std::vector<long> values;
        GetNumbers(item, row, 0, values);
        return values;
    }
    std::vector<CString> Texts(CTI_CFG_ID item, int row)
    {
        std::vector<CString> texts;
        GetTexts(item, row, 0, texts);
        return texts;
    }

    std::map<CTI_CFG_DATA_TYPE, int> counts;
    std::map<CTI_CFG_DATA_TYPE, int> maxCounts;
    std::map<std::pair<CTI_CFG_DATA_TYPE, long>, CTI_CFG_DATA_TYPE> valueTypes;
    int writes = 0;

private:
    Cell& At(CTI_CFG_ID item, int row, int column, Cell::Kind kind)
    {
        // The map creates the cell on first access, so storing needs no separate insert.
        Cell& cell = m_cells[Key(item, row, column)];
        cell.kind = kind;
        return cell;
    }
    const Cell* Find(CTI_CFG_ID item, int row, int column, Cell::Kind kind) const
    {
        auto found = m_cells.find(Key(item, row, column));
        // The pointer leads into the map and is null for an absent cell as well as for one of
        // another kind.
        return found != m_cells.end() && found->second.kind == kind ? &found->second : nullptr;
    }
    std::map<Key, Cell> m_cells;
};

// Ids are appended in order and repeats are kept, so comparing the whole list checks the number of
// notices as well as their ids.
class CRecordedNotices : public IScreenNotices {
public:
    void Notify(UINT textId) override { shown.push_back(textId); }
    std::vector<UINT> shown;
};
