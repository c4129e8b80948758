// The table of demonstration cells the screens show (DemoScreenCells.txt): where on
// which screen a cell of the data set appears, and the text the screen must show for
// it, taken from the data set the demonstration system serves.
#pragma once
#include <string>
#include <vector>

namespace tour {

struct DemoScreenCell {
    enum Where { InList, InControl, InListBox, BesideLabel };

    int line = 0;                     // in the table file
    std::vector<std::string> screen;  // the tail of the screen's tree path (UTF-8)
    Where where = InControl;
    int control = 0;                  // InControl, InListBox; BesideLabel: the label
    int listRow = 0, listColumn = 0;  // InList
    int index = 0;                    // InListBox
    int item = 0, row = 0, column = 0;
    std::string shownAs;              // "text" or "ddmm"

    // "Telefonbuch | list 1 2 | 8 1 0" as the table names it, for messages.
    std::string Name() const;
    // The screen's tree path (its texts in UTF-8) ends with this cell's screen.
    bool IsOn(const std::vector<std::string>& path) const;
};

// The table file's rows; a line that does not read is told in `error` (with its number).
std::vector<DemoScreenCell> ReadDemoScreenCells(const std::string& fileName, std::string& error);

// The text a screen shows for the cell, from the data set the demonstration system
// serves; false, with the reason in `text`, when the data set has no text cell there or
// the table names an unknown way of showing it.
bool ExpectedScreenText(const DemoScreenCell& cell, std::string& text);

// The table file as the tests find it (its place in the sources).
std::string DemoScreenCellsFile();

}  // namespace tour
