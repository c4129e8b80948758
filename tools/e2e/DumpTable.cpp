/*
 * Turns report lines into a map of items and cells, and lists where two such maps differ. The
 * constructor keeps each value as the raw text after the coordinates, so Compare works on exact
 * text and a number differs from the same digits held as text.
 */
#include "DumpTable.h"

#include <cstdlib>
#include <sstream>

DumpTable::DumpTable(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string verb;
        int item = 0, row = 0, column = 0;
        in >> verb;
        if (verb == "item") {
            in >> item;
            m_items[item];  // an item that holds no cell is still part of the read
            continue;
        }
        if (verb != "cell" || !(in >> item >> row >> column))
            continue;
        std::string value;
        // The rest of the line may contain spaces: "cell 14 0 0 numbers 1 20" gives "numbers 1 20"
        // once the separating space is removed. A repeated cell keeps its last value.
        std::getline(in, value);
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        m_items[item][{row, column}] = value;
    }
}

std::string DumpTable::Value(int item, int row, int column) const
{
    auto found = m_items.find(item);
    if (found == m_items.end())
        return std::string();
    auto cell = found->second.find({row, column});
    // A missing cell and one stored with an empty value look the same here; Items tells them
    // apart.
    return cell == found->second.end() ? std::string() : cell->second;
}

std::string CellDifference::Text() const
{
    std::ostringstream s;
    s << "item " << item << " cell " << row << ' ' << column << ": expected " << expected << ", read " << actual;
    return s.str();
}

std::vector<CellDifference> Compare(const DumpTable& expected, const DumpTable& actual)
{
    static const std::string none = "(none)";
    std::vector<CellDifference> differences;
    for (const auto& item : expected.Items()) {
        const auto other = actual.Items().find(item.first);
        // Stands in for an item the actual read lacks, so all its expected cells are reported as
        // "(none)". It must live as long as the reference bound to it below.
        const DumpTable::Cells empty;
        const DumpTable::Cells& read = other == actual.Items().end() ? empty : other->second;
        for (const auto& cell : item.second) {
            const auto found = read.find(cell.first);
            const std::string& value = found == read.end() ? none : found->second;
            if (value != cell.second)
                differences.push_back({item.first, cell.first.first, cell.first.second, cell.second, value});
        }
        for (const auto& cell : read)
            if (!item.second.count(cell.first))
                differences.push_back({item.first, cell.first.first, cell.first.second, none, cell.second});
    }
    // Items found only in the actual read come after all the others. An item without cells on
    // either side yields no difference.
    for (const auto& item : actual.Items())
        if (!expected.Has(item.first))
            for (const auto& cell : item.second)
                differences.push_back({item.first, cell.first.first, cell.first.second, none, cell.second});
    return differences;
}
