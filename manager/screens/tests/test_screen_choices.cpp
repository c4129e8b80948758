// Tavrel.exe over the demonstration system, as a person meets its choices: the combo
// boxes of numbers (call charge factors, timers in seconds) show the numbers the data
// set holds and store the number a person picks with the keys, shown again after an
// undo and a redo; edits left on a screen of the demonstration are dropped without a
// question. Pictures go to screenshots/choices/.
#include "DemoItemTable.h"
#include "Driver.h"
#include "Input.h"
#include "ManagerSession.h"
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

using tour::CManagerProcess;
using Path = std::vector<std::string>;

const int kExtensionName = 6;
const int kUndo = 57643;  // ID_EDIT_UNDO
const int kRedo = 57644;  // ID_EDIT_REDO  // the item a list row of the extensions is named by

// The data set's cell (item, row, column 0) as a screen writes it: a number in decimal,
// a text as it stands; empty when the data set has no such cell.
std::string DemoCellText(unsigned item, int row)
{
    const DemoData::ItemEntry* entry = DemoData::FindItem(DemoData::ItemTable(), item);
    for (const DemoData::Cell* cell = entry ? entry->rows : nullptr; cell && !cell->IsEnd(); ++cell) {
        if (cell->row != row || cell->column != 0)
            continue;
        if (cell->kind == DemoData::ValueKind::Number)
            return std::to_string(cell->number);
        if (cell->kind == DemoData::ValueKind::Text)
            return cell->text;
    }
    return std::string();
}

// The data set's row of an extension by its name.
int DemoRowNamed(const std::string& name)
{
    for (int row = 0; row < 64; ++row)
        if (!name.empty() && DemoCellText(kExtensionName, row) == name)
            return row;
    return -1;
}

// What a combo box shows chosen: its window text, or an image combo box's chosen entry.
std::string ComboText(HWND hCombo)
{
    if (!hCombo)
        return "<no combo box>";
    if (wintest::ClassName(hCombo) == "ComboBoxEx32")
        return wintest::ComboBoxExText(hCombo);
    return wintest::WindowText(hCombo);
}

class CChoicesSession {
public:
    CChoicesSession(HWND hFrame, HWND hTree) : m_frame(hFrame), m_tree(hTree) {}

    HWND Frame() const { return m_frame; }

    bool Open(const Path& path)
    {
        return wintest::ChooseTreeEntry(m_tree, path) && wintest::WaitForReady(m_frame);
    }

    HWND Control(int id) const { return wintest::WaitForChild(m_frame, wintest::WindowQuery{nullptr, id, nullptr}, 10000); }

    void Picture(const std::string& name)
    {
        char prefix[32];
        snprintf(prefix, sizeof prefix, "choices/%02d-", ++m_pictures);
        EXPECT_FALSE(wintest::SaveScreenshot(m_frame, (prefix + name).c_str()).empty()) << name;
    }

    // Gives the combo box the keyboard with a click (its list, dropped down, is closed
    // again with Escape), moves to the next entry with the Down key and leaves with Tab,
    // as a person picks the next value.
    void PickNextEntry(HWND hCombo)
    {
        wintest::Click(hCombo);
        wintest::WaitForIdle(m_frame);
        wintest::PressKey(VK_ESCAPE);
        wintest::PressKey(VK_DOWN);
        wintest::PressKey(VK_TAB);
        wintest::WaitForReady(m_frame);
    }

    // The frame's tool bar that holds the Undo button.
    HWND EditToolBar() const
    {
        for (HWND hBar : wintest::FindChildren(m_frame, wintest::WindowQuery{"ToolbarWindow32", -1, nullptr}))
            if (::SendMessageA(hBar, TB_COMMANDTOINDEX, kUndo, 0) >= 0)
                return hBar;
        return NULL;
    }

    // Whether the tool bar offers Undo: an edit stored in the cache is a step to undo.
    bool UndoOffered() const
    {
        HWND hBar = EditToolBar();
        return hBar && ::SendMessageA(hBar, TB_ISBUTTONENABLED, kUndo, 0) != 0;
    }

    void PressToolBarButton(int command)
    {
        HWND hBar = EditToolBar();
        RECT rc;
        ASSERT_TRUE(hBar && wintest::ToolBarButtonRect(hBar, command, rc));
        wintest::ClickClientPoint(hBar, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        wintest::WaitForReady(m_frame);
    }

private:
    HWND m_frame;
    HWND m_tree;
    int m_pictures = 0;
};

// One number combo box: its screen, the cell it shows and what a person picks next.
struct CNumberCombo {
    const char* what;
    Path screen;
    int control;
    unsigned item;
    int row;  // -1: the row of the extension chosen in the screen's list
};

const std::vector<CNumberCombo> kNumberCombos = {
    {"call charge factor 1", {"Configurations", "Advanced", "System Settings", "General"}, 1098, 70, 0},
    {"call charge factor 2", {"Configurations", "Advanced", "System Settings", "General"}, 1099, 70, 1},
    {"relay 1 time", {"Configurations", "Advanced", "Sensors and Relays"}, 1045, 32, 0},
    {"relay 2 time", {"Configurations", "Advanced", "Sensors and Relays"}, 1046, 32, 1},
    {"hotline timer", {"Configurations", "Advanced", "Extensions", "General"}, 1618, 15, -1},
};

// The screen's list of extensions: its first row chosen with a click, the data set's
// row of the extension it names returned.
int ChooseFirstExtension(CChoicesSession& s)
{
    HWND hList = wintest::FindChild(s.Frame(), wintest::WindowQuery{"SysListView32", -1, nullptr});
    RECT cell;
    if (!hList || !wintest::ListCellRect(hList, 0, 1, cell))
        return -1;
    wintest::ClickClientPoint(hList, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    wintest::WaitForReady(s.Frame());
    return DemoRowNamed(wintest::ListCell(hList, 0, 1));
}

void SwitchToEnglish(HWND hFrame)
{
    ASSERT_TRUE(wintest::ChooseMenuItem(hFrame, {"Extras", "&Sprache", "#1"}));
    ASSERT_TRUE(wintest::WaitFor([hFrame] {
        const std::vector<std::string> bar = wintest::MenuBarTexts(hFrame);
        return !bar.empty() && bar.front() == "File";
    }, 5000));
    wintest::WaitForReady(hFrame);
}

}  // namespace

TEST(ScreenChoices, NumberCombosShowTheNumbersTheCellsHoldAndStoreThePickedNumber)
{
    tour::CKeptProfile profile;
    tour::MarkFirstTimeWizardSeen();
    CManagerProcess manager;
    std::string why;
    HWND hTree = tour::OpenDemonstrationSystem(manager, &why);
    ASSERT_TRUE(hTree != NULL) << why;
    HWND hFrame = manager.Frame();
    SwitchToEnglish(hFrame);
    CChoicesSession session(hFrame, hTree);

    for (const CNumberCombo& combo : kNumberCombos) {
        SCOPED_TRACE(combo.what);
        ASSERT_TRUE(session.Open(combo.screen));
        const int row = combo.row >= 0 ? combo.row : ChooseFirstExtension(session);
        ASSERT_GE(row, 0) << "no extension of the data set chosen";
        HWND hCombo = session.Control(combo.control);
        ASSERT_TRUE(hCombo != NULL);
        const std::string held = DemoCellText(combo.item, row);
        ASSERT_FALSE(held.empty()) << "item " << combo.item << " row " << row;
        EXPECT_EQ(held, ComboText(hCombo)) << "item " << combo.item << " row " << row;
        session.Picture(std::string(combo.what) + "-shown");

        // The next entry is the next number, stored as that number: undone and redone
        // through the cache, the combo box shows the number each time. Undone at last,
        // the manager holds no change when it is closed.
        if (!::IsWindowEnabled(hCombo))
            continue;  // the relays' times are chosen in monoflop mode only
        session.PickNextEntry(hCombo);
        const std::string next = std::to_string(atol(held.c_str()) + 1);
        EXPECT_EQ(next, ComboText(hCombo));
        EXPECT_TRUE(wintest::WaitFor([&session] { return session.UndoOffered(); }, 5000)) << "the pick was not stored";
        session.Picture(std::string(combo.what) + "-picked");
        for (const auto& step : {std::make_pair(kUndo, held), std::make_pair(kRedo, next), std::make_pair(kUndo, held)}) {
            session.PressToolBarButton(step.first);
            EXPECT_TRUE(wintest::WaitFor([&] { return ComboText(hCombo) == step.second; }, 5000))
                << (step.first == kUndo ? "undone: " : "redone: ") << ComboText(hCombo) << " instead of " << step.second;
        }
    }

    // The demonstration system takes no writes, so leaving a screen never asks the save
    // question: the edits not yet undone are dropped with the undo log, the screen's
    // items leave the cache with their last view, and opened again the screen shows the
    // data set's values, with nothing to undo (a real system is asked about first).
    {
        SCOPED_TRACE("screen switch");
        const Path general = kNumberCombos.front().screen;
        ASSERT_TRUE(session.Open(general));
        HWND hFactor = session.Control(1098);
        HWND hCompany = session.Control(1552);
        ASSERT_TRUE(hFactor && hCompany);
        const std::string heldFactor = DemoCellText(70, 0);
        const std::string heldCompany = DemoCellText(79, 0);
        const std::string pickedFactor = std::to_string(atol(heldFactor.c_str()) + 1);
        const std::string typedCompany = "Revisit";
        ASSERT_NE(typedCompany, heldCompany);
        session.PickNextEntry(hFactor);
        wintest::Click(hCompany);
        wintest::PressKey(VK_HOME);
        wintest::PressKeyWith(VK_SHIFT, VK_END);
        wintest::TypeText(typedCompany);
        wintest::PressKey(VK_TAB);
        wintest::WaitForReady(hFrame);
        EXPECT_EQ(pickedFactor, ComboText(hFactor));
        EXPECT_EQ(typedCompany, wintest::WindowText(hCompany));
        EXPECT_TRUE(wintest::WaitFor([&session] { return session.UndoOffered(); }, 5000)) << "the edits were not stored";
        session.Picture("general-edited");

        ASSERT_TRUE(session.Open(kNumberCombos[2].screen));
        EXPECT_TRUE(manager.WaitForDialog(nullptr, 1000) == NULL) << "leaving the demonstration's screen asked a question";
        ASSERT_TRUE(session.Open(general));
        hFactor = session.Control(1098);
        hCompany = session.Control(1552);
        ASSERT_TRUE(hFactor && hCompany);
        EXPECT_TRUE(wintest::WaitFor([&] {
            return ComboText(hFactor) == heldFactor && wintest::WindowText(hCompany) == heldCompany;
        }, 5000)) << ComboText(hFactor) << " / " << wintest::WindowText(hCompany);
        EXPECT_FALSE(session.UndoOffered()) << "dropped edits are still offered to undo";
        session.Picture("general-opened-again");
    }

    // Every pick undone, the manager closes without a question.
    ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(manager.Handle(), 20000)) << "the manager did not end";
}
