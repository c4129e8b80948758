// The table of demonstration cells the screen tour checks on the screens: every row
// reads and names a text cell of the data set the demonstration system serves, shown
// in a way the tour can derive. Headless: the screens themselves are the tour's.
#include "DemoScreenCells.h"

#include <gtest/gtest.h>
#include <set>

TEST(DemoScreenCells, EveryRowNamesATextCellOfTheDataSet)
{
    std::string error;
    const std::vector<tour::DemoScreenCell> cells = tour::ReadDemoScreenCells(tour::DemoScreenCellsFile(), error);
    EXPECT_EQ("", error);
    ASSERT_FALSE(cells.empty());
    std::set<std::string> places;
    for (const tour::DemoScreenCell& cell : cells) {
        std::string text;
        EXPECT_TRUE(tour::ExpectedScreenText(cell, text)) << cell.Name() << ": " << text;
        EXPECT_FALSE(cell.screen.empty()) << cell.Name();
        // One place of a screen checked against one cell.
        const std::string place = cell.Name().substr(0, cell.Name().find(" | ", cell.Name().find(" | ") + 3));
        EXPECT_TRUE(places.insert(place).second) << "twice: " << cell.Name();
    }
}

TEST(DemoScreenCells, ARowThatDoesNotNameACellIsTold)
{
    const struct {
        int item, row, column;
        const char* shownAs;
    } wrong[] = {
        {7, 0, 1, "text"},     // no column 1
        {7, 9999, 0, "text"},  // no such row
        {4242, 0, 0, "text"},  // no such item
        {2, 0, 0, "text"},     // a list of numbers
        {7, 0, 0, "ddmm"},     // "Tomas" is no date
        {7, 0, 0, "bold"},     // no such way of showing
    };
    for (const auto& row : wrong) {
        tour::DemoScreenCell cell;
        cell.item = row.item;
        cell.row = row.row;
        cell.column = row.column;
        cell.shownAs = row.shownAs;
        std::string text;
        EXPECT_FALSE(tour::ExpectedScreenText(cell, text)) << row.item << " " << row.row << " " << row.shownAs;
        EXPECT_FALSE(text.empty());
    }
}
