// The exported data set holds every type, every entry and every cell, in a form that
// a reader can take apart line by line.
#include "DemoDataExport.h"
#include "DemoItemTable.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the export into memory and cuts it at the line breaks. A line break at the very end adds no
// empty element, so the last element is the last record.
std::vector<std::string> ExportedLines()
{
    std::ostringstream out;
    DemoData::WriteDataSet(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A line without a space, such as the closing "end", comes back whole, because find then yields
// npos and substr takes everything.
std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// Compares whole lines, so a missing or surplus field at the end of a record counts as a mismatch.
bool Contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

} // namespace

TEST(DemoDataExport, WritesEveryTypeEntryAndCell)
{
    const std::vector<std::string> lines = ExportedLines();
    std::map<std::string, int> records;
    // A new key starts at zero, so a kind of record that is missing shows up below as a count of
    // 0.
    for (const std::string& line : lines)
        ++records[FirstWord(line)];

    // The cell total is derived from the table and follows it when the data changes, while the
    // other counts are fixed numbers.
    int cells = 0;
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
        cells += DemoData::CountCells(e->rows);

    EXPECT_EQ(1, records["format"]);
    EXPECT_EQ(1, records["params"]);
    // The kinds of type record add up to the 150 types that the thread reports: 80 + 1 + 64 + 1 +
    // 4.
    EXPECT_EQ(80, records["basic"]);
    EXPECT_EQ(1, records["basic-texts"]);
    EXPECT_EQ(64, records["restrict"]);
    EXPECT_EQ(1, records["hybrid"]);
    EXPECT_EQ(4, records["primitive"]);
    EXPECT_EQ(62, records["text"]);
    EXPECT_EQ(191, records["item"]);
    EXPECT_EQ(cells, records["cell"]);
    EXPECT_EQ("end", lines.back());
}

TEST(DemoDataExport, WritesRecordsInTheDocumentedForm)
{
    const std::vector<std::string> lines = ExportedLines();
    // The order of these samples does not matter, as each is searched for separately. A list is
    // preceded by its length: "texts 3" is followed by three strings and "texts 0" by none. An
    // empty cell is written differently from a cell that holds an empty text.
    const char* expected[] = {
        "params \"OrtaviK470\" \"R1.0\" \"000\" \"NV-K470-0100-D\" \"QS73T5.02.000\" 4 4 64 4",
        "basic 75 241 64 2 0A FF",
        "basic 38 243 4 3 0F 86 FF",
        "restrict 211 70 0 1 4 60",
        "hybrid 128 0 3 144 9 31",
        "primitive 228 240",
        "text 63172 \"Keypad dial\"",
        "item 6 191 29 255 91 0 0 4",
        "item 188 165 16 73 241 1 0 8",
        "cell 0 0 texts 3 \"01150530\" \"10301459\" \"21002330\"",
        "cell 1 0 texts 0",
        "cell 0 0 numbers 4 0 1 2 3",
        "cell 40 0 empty",
        "cell 3 18 number 22",
        "cell 499 0 text \"Fireman\"",
        "cell 0 0 text \"\"",
    };
    for (const char* line : expected)
        EXPECT_TRUE(Contains(lines, line)) << line;
}
