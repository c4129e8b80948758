// A configuration read as the core reports it ("item I cells N", "cell I R C VALUE"),
// item by item and cell by cell, and the differences between two such reads.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

class DumpTable {
public:
    // Takes the item and cell lines of a report; other lines are skipped.
    explicit DumpTable(const std::vector<std::string>& lines);

    // item -> (row, column) -> value text
    using Cells = std::map<std::pair<int, int>, std::string>;
    const std::map<int, Cells>& Items() const { return m_items; }
    bool Has(int item) const { return m_items.count(item) != 0; }
    // The value of a cell; empty when the read holds no such cell.
    std::string Value(int item, int row, int column) const;

private:
    std::map<int, Cells> m_items;
};

// One cell that differs: what the reference holds and what the read holds ("(none)"
// when the cell is missing on that side).
struct CellDifference {
    int item, row, column;
    std::string expected, actual;
    std::string Text() const;
};

// Every difference, in item order.
std::vector<CellDifference> Compare(const DumpTable& expected, const DumpTable& actual);
