/*
 * Reads a text table that ties places on the screen to cells of the demonstration data, and works
 * out the text each place should show. ReadDemoScreenCells turns each usable line into a
 * DemoScreenCell: a screen path, a place on it, a data cell and a form of display. IsOn then tells
 * whether a cell belongs to a given path, and ExpectedScreenText looks its value up in the item
 * table. Name describes a cell by its fields and table line.
 */
#include "DemoScreenCells.h"

#include "DemoItemTable.h"

#include <fstream>
#include <sstream>

namespace tour {

namespace {

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// An empty part between separators is kept, but nothing is added after a final separator: "a||b"
// gives three parts, "a|b|" two, and empty text none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(Trim(part));
    return parts;
}

bool ReadWhere(const std::string& text, DemoScreenCell& cell)
{
    std::istringstream in(text);
    std::string kind;
    in >> kind;
    if (kind == "list") {
        cell.where = DemoScreenCell::InList;
        in >> cell.listRow >> cell.listColumn;
    } else if (kind == "control") {
        cell.where = DemoScreenCell::InControl;
        in >> cell.control;
    } else if (kind == "field") {
        cell.where = DemoScreenCell::BesideLabel;
        in >> cell.control;
    } else if (kind == "listbox") {
        cell.where = DemoScreenCell::InListBox;
        in >> cell.control >> cell.index;
    } else {
        return false;
    }
    std::string rest;
    // The failure test comes first because reading `rest` fails at the end of a good text. "list
    // 3" fails for want of a column, "list 3 1 x" for the extra word.
    return !in.fail() && !(in >> rest);
}

bool ReadCell(const std::string& text, DemoScreenCell& cell)
{
    std::istringstream in(text);
    in >> cell.item >> cell.row >> cell.column;
    std::string rest;
    return !in.fail() && !(in >> rest);
}

}  // namespace

std::string DemoScreenCell::Name() const
{
    std::string name;
    for (const std::string& part : screen)
        name += (name.empty() ? "" : " > ") + part;
    std::ostringstream out;
    out << name << " | ";
    if (where == InList)
        out << "list " << listRow << ' ' << listColumn;
    else if (where == InControl)
        out << "control " << control;
    else if (where == BesideLabel)
        out << "field " << control;
    else
        out << "listbox " << control << ' ' << index;
    out << " | " << item << ' ' << row << ' ' << column << " (line " << line << ")";
    return out.str();
}

// Compares from the end of the path, so a screen may leave out leading entries: B > C is on A > B
// > C, where the comparison starts at index 1.
bool DemoScreenCell::IsOn(const std::vector<std::string>& path) const
{
    if (screen.empty() || path.size() < screen.size())
        return false;
    for (size_t i = 0; i < screen.size(); ++i)
        if (path[path.size() - screen.size() + i] != screen[i])
            return false;
    return true;
}

std::vector<DemoScreenCell> ReadDemoScreenCells(const std::string& fileName, std::string& error)
{
    std::vector<DemoScreenCell> cells;
    std::ifstream in(fileName.c_str());
    if (!in) {
        error = "the table " + fileName + " does not open";
        return cells;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number matches the line in the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = Split(line, '|');
        DemoScreenCell cell;
        cell.line = number;
        if (fields.size() == 4) {
            cell.screen = Split(fields[0], '>');
            cell.shownAs = fields[3];
        }
        if (fields.size() != 4 || !ReadWhere(fields[1], cell) || !ReadCell(fields[2], cell)) {
            // Errors add up while the good lines are still returned, so a caller must look at
            // `error` even when it gets cells.
            error += "line " + std::to_string(number) + " does not read: " + line + "\n";
            continue;
        }
        cells.push_back(cell);
    }
    return cells;
}

// On false, `text` holds the reason instead of the expected text.
bool ExpectedScreenText(const DemoScreenCell& cell, std::string& text)
{
    using namespace DemoData;
    const ItemEntry* entry = FindItem(ItemTable(), static_cast<uint32_t>(cell.item));
    if (!entry) {
        text = "the data set has no item " + std::to_string(cell.item);
        return false;
    }
    const Cell* found = nullptr;
    for (const Cell* value = entry->rows; value && !value->IsEnd(); ++value)
        if (value->row == cell.row && value->column == cell.column)
            found = value;
    if (!found || found->kind != ValueKind::Text || !found->text) {
        text = found ? "the cell holds no text" : "the item has no such cell";
        return false;
    }
    const std::string value = found->text;
    if (cell.shownAs == "text") {
        text = value;
        return true;
    }
    // "3112" becomes "31/12"; only the length is checked, not that these are digits.
    if (cell.shownAs == "ddmm" && value.size() == 4) {
        text = value.substr(0, 2) + "/" + value.substr(2);
        return true;
    }
    text = "\"" + value + "\" cannot be shown as " + cell.shownAs;
    return false;
}

std::string DemoScreenCellsFile()
{
    return DEMO_SCREEN_CELLS_FILE;
}

}  // namespace tour
