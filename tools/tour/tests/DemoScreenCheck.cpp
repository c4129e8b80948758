#include "DemoScreenCheck.h"

#include <gtest/gtest.h>
#include <climits>

namespace tour {

namespace {

// The tree's texts (the ANSI code page) as UTF-8, as the table of cells writes them.
std::vector<std::string> Utf8Path(const std::vector<std::string>& path)
{
    std::vector<std::string> converted;
    for (const std::string& text : path) {
        std::wstring wide(text.size() + 1, L'\0');
        wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], (int)wide.size()) - 1);
        std::string utf8(wide.size() * 3 + 1, '\0');
        utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], (int)utf8.size(), NULL, NULL) - 1);
        converted.push_back(utf8);
    }
    return converted;
}

// The shown windows of the work area (right of the folder list) of this class, or
// with this id.
std::vector<HWND> WorkAreaWindows(HWND hFrame, HWND hTree, const char* className, int id)
{
    RECT folders;
    ::GetWindowRect(::GetParent(hTree), &folders);
    std::vector<HWND> shown;
    for (HWND window : wintest::FindChildren(hFrame, wintest::WindowQuery{className, id, nullptr})) {
        RECT rc;
        ::GetWindowRect(window, &rc);
        if (::IsWindowVisible(window) && rc.left >= folders.right)
            shown.push_back(window);
    }
    return shown;
}

// The text of the field a person reads as the label's: the nearest window right of it
// whose middle lies on the label's line.
std::string FieldBeside(HWND hFrame, HWND hTree, HWND label)
{
    RECT own;
    ::GetWindowRect(label, &own);
    HWND nearest = NULL;
    LONG distance = LONG_MAX;
    for (HWND window : WorkAreaWindows(hFrame, hTree, nullptr, -1)) {
        RECT rc;
        ::GetWindowRect(window, &rc);
        const LONG middle = (rc.top + rc.bottom) / 2;
        const std::string kind = wintest::ClassName(window);
        if (window == label || middle < own.top || middle > own.bottom || rc.left < own.right - 2 || kind == "Static" ||
            kind == "Button")
            continue;
        if (rc.left - own.right < distance) {
            distance = rc.left - own.right;
            nearest = window;
        }
    }
    return nearest ? wintest::WindowText(nearest) : "(no field beside the label)";
}

}  // namespace

std::string ShownText(HWND hFrame, HWND hTree, const DemoScreenCell& cell)
{
    if (cell.where == DemoScreenCell::InList) {
        for (HWND list : WorkAreaWindows(hFrame, hTree, "SysListView32", -1))
            if (wintest::ListRowCount(list) > cell.listRow && wintest::ListColumnCount(list) > cell.listColumn)
                return wintest::ListCell(list, cell.listRow, cell.listColumn);
        return "(no list with that cell)";
    }
    const std::vector<HWND> controls = WorkAreaWindows(hFrame, hTree, nullptr, cell.control);
    if (controls.empty())
        return "(no control " + std::to_string(cell.control) + ")";
    HWND control = controls.front();
    if (cell.where == DemoScreenCell::InControl)
        return wintest::WindowText(control);
    if (cell.where == DemoScreenCell::BesideLabel)
        return FieldBeside(hFrame, hTree, control);
    HWND list = wintest::ClassName(control) == "ListBox" ? control
                                                         : wintest::FindChild(control, wintest::WindowQuery{"ListBox", -1, nullptr});
    if (!list)
        return "(" + wintest::ClassName(control) + " without a list box)";
    // The wide message: a list box of another process hands its strings over as
    // UTF-16 whichever message asks (Wine), so the text is converted here.
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, cell.index, 0);
    if (length == LB_ERR)
        return "(no string " + std::to_string(cell.index) + ")";
    std::wstring wide(length + 1, L'\0');
    wide.resize(::SendMessageW(list, LB_GETTEXT, cell.index, reinterpret_cast<LPARAM>(&wide[0])));
    std::string text(wide.size() * 2 + 1, '\0');
    text.resize(::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), (int)wide.size(), &text[0], (int)text.size(), NULL, NULL));
    return text;
}

void CheckDemoCells(HWND hFrame, HWND hTree, const wintest::TreeEntry& entry,
                    const std::vector<DemoScreenCell>& cells, std::vector<bool>& checked)
{
    const std::vector<std::string> path = Utf8Path(entry.path);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].IsOn(path))
            continue;
        checked[i] = true;
        std::string expected;
        ASSERT_TRUE(ExpectedScreenText(cells[i], expected)) << cells[i].Name() << ": " << expected;
        EXPECT_EQ(expected, ShownText(hFrame, hTree, cells[i])) << cells[i].Name();
    }
}

}  // namespace tour
