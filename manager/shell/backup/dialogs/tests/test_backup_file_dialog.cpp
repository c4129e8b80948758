// The backup file dialog (the system's open dialog with the preview extension): a
// file picked in its list with real keys shows what it holds, a damaged one says so.
#include "BackupDialogFlow.h"
#include "BackupDialogIds.h"
#include "BackupDialogTestApp.h"
#include "DatabaseBackup.h"
#include "DatabaseBackupDlg.h"
#include "Input.h"
#include "Screenshot.h"
#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Has no backslash at the end: the tests add one before each name and compare the stored folder
// with this exact text.
const char kFolder[] = "C:\\bkpreview";

// Overwrites an existing file. The CFile destructor closes it on return, so the dialog can open it
// afterwards.
void WriteBytes(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), (UINT)bytes.size());
}

// A header: version, type, then the information texts as the archive writes them.
std::vector<BYTE> Header(DWORD version, DWORD type, const std::vector<std::string>& texts)
{
    std::vector<BYTE> bytes;
    // Lowest byte first: 3 becomes 03 00 00 00. The header of a.bup takes 16 bytes, three such
    // numbers and then 03 and Old.
    auto dword = [&](DWORD v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE(v >> (8 * i)));
    };
    dword(version);
    dword(type);
    dword((DWORD)texts.size());
    for (const std::string& text : texts) {
        // A single length byte serves texts below 255 characters; an MFC archive uses 0xFF to
        // announce a longer count.
        bytes.push_back((BYTE)text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

HWND FileList(HWND dialog)
{
    // FindWindowEx looks at direct children, so the list is reached in two steps. The check for
    // NULL matters: a search with a NULL parent would start from the desktop and might find
    // another program's list.
    HWND view = ::FindWindowExA(dialog, NULL, "SHELLDLL_DefView", NULL);
    return view ? ::FindWindowExA(view, NULL, "SysListView32", NULL) : NULL;
}

// Clicks the item of the file list whose name starts with `name`.
void ClickItem(HWND list, const char* name)
{
    LVFINDINFOA find = {};
    // A partial match works whether or not the system hides file extensions in the list.
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = name;
    // A start of -1 searches from the first item; -1 as the result means that none matched.
    const int item = (int)::SendMessageA(list, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
    ASSERT_GE(item, 0) << name;
    RECT rect = {};
    // The left field is input first, naming the part whose rectangle is wanted, and is then
    // overwritten with the coordinates.
    rect.left = LVIR_LABEL;
    ::SendMessageA(list, LVM_GETITEMRECT, item, (LPARAM)&rect);
    // The middle of the label, still relative to the list. A real click needs screen coordinates,
    // hence the conversion after it.
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(list, &point);
    wintest::ClickAt(point);
}

// Waits until the preview shows something else than `before`.
std::string PreviewAfter(HWND dialog, const std::string& before)
{
    // At most 40 waits of 50 ms, 2 seconds in all. If nothing changes, the old text is returned
    // and the caller's comparison fails with it in the message.
    for (int i = 0; i < 40; ++i) {
        Pump(50);
        std::string now = ControlText(dialog, IDC_BACKUP_PREVIEW);
        if (now != before)
            return now;
    }
    return ControlText(dialog, IDC_BACKUP_PREVIEW);
}

class BackupFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::CreateDirectoryA(kFolder, NULL);
        // The two files differ in version, 1 against 3, and in their texts. The first is the one
        // the preview has to refuse.
        WriteBytes(CString(kFolder) + "\\a.bup", Header(1, 3, {"Old"}));
        WriteBytes(CString(kFolder) + "\\b.bup", Header(3, 3, {"Co", "Au", "K470", "one", "two"}));
    }
    void TearDown() override
    {
        ::DeleteFileA(CString(kFolder) + "\\a.bup");
        ::DeleteFileA(CString(kFolder) + "\\b.bup");
        ::RemoveDirectoryA(kFolder);
    }
    CRecordingLdbh texts;
    CDatabaseBackup backup;
};

TEST_F(BackupFileDialogTest, PreviewShowsWhatTheSelectedFileHoldsAndRefusesADamagedOne)
{
    CBackupFileDialog dialog(true, texts, &backup, CString(), NULL);
    // The structure keeps the pointer, not a copy; kFolder lives as long as the program. It has to
    // be set before DoModal.
    dialog.m_ofn.lpstrInitialDir = kFolder;
    std::string shot, label, damaged, good, typedNoName, previewOfOther;
    int result = RunWithStep(IDC_BACKUP_PREVIEW, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        label = ControlText(d, IDC_BACKUP_PREVIEW_LABEL);
        HWND list = FileList(d);
        ASSERT_NE((HWND)NULL, list);
        ::SetForegroundWindow(d);
        Pump(100);
        ClickItem(list, "a");
        // The preview is empty until a file is picked, so any text is the answer to this click.
        // The next wait compares with that text in turn.
        damaged = PreviewAfter(d, "");
        ClickItem(list, "b");
        good = PreviewAfter(d, damaged);
        shot = wintest::SaveScreenshot(d, "backup_restore_file_dialog");
        // A name with nothing before ".bup", and a file of another kind: no preview.
        HWND extension = ::GetParent(FindControl(d, IDC_BACKUP_PREVIEW));
        // Called directly, as the list has no such entries. The preview still shows b.bup here, so
        // an empty text proves that it was cleared. The window passed is the preview's own parent,
        // not the system dialog around it.
        dialog.m_companion.UpdatePreview(extension, CString(kFolder) + "\\.bup");
        typedNoName = ControlText(d, IDC_BACKUP_PREVIEW);
        dialog.m_companion.UpdatePreview(extension, CString(kFolder) + "\\notes.txt");
        previewOfOther = ControlText(d, IDC_BACKUP_PREVIEW);
        wintest::PressKey(VK_ESCAPE);
        Pump(100);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ("Information: ", label);
    EXPECT_EQ("Invalid file format.", damaged);
    // The first three texts get a label each. From the fourth on they are comment lines, and the
    // label stands before the first of them alone.
    EXPECT_EQ("Type: System and Station\r\nCompany: Co\r\nAuthor: Au\r\nProduct: K470\r\nComments: one\r\ntwo\r\n", good);
    EXPECT_EQ("", typedNoName);
    EXPECT_EQ("", previewOfOther);
    // The texts of the file last previewed stay with the companion for the caller.
    ASSERT_EQ(5, dialog.m_companion.m_info.GetSize());
    // The type 3 read from b.bup stays with the backup object, although the dialog was cancelled.
    EXPECT_EQ(CDatabaseBackup::BackupBoth, backup.GetBackupType());
}

TEST_F(BackupFileDialogTest, ARestoreOffersTheSectionsOfTheFileTypedAndKeepsItsFolder)
{
    // Holds the system section alone. TearDown does not know this file, so the test deletes it at
    // its end; otherwise the folder would not be empty and would stay.
    WriteBytes(CString(kFolder) + "\\system.bup", Header(3, 1, {"Co"}));
    struct Case {
        const char* file;
        bool typeDialog;  // the file holds both sections
        // 2 is what remains of type 3 once System is cleared; 0 is handed on when the type dialog
        // was not needed.
        int chosen;
    };
    const Case cases[] = {{"b.bup", true, 2}, {"system.bup", false, 0}};
    for (const Case& c : cases) {
        CString path;
        // A value no case expects, so a result that was not set shows up.
        int chosenType = -1;
        bool typeDialogShown = false;
        const CString typed = CString(kFolder) + "\\" + c.file;
        bool confirmed = RunWithStep(IDC_BACKUP_PREVIEW,
                                     [&] { return (int)RunRestoreDialogs(texts, backup, NULL, path, chosenType); },
                                     [&](HWND d) {
                                         // Typed, not picked: the preview never saw it.
                                         ::SendMessageA(d, CDM_SETCONTROLTEXT, cmb13, (LPARAM)(LPCTSTR)typed);
                                         // Queued before OK is clicked, since that click leads to
                                         // the type dialog. The step writes to a variable of the
                                         // test body, which outlives both dialogs.
                                         if (c.typeDialog)
                                             QueueStep(IDC_BACKUP_TYPE_SYSTEM, [&](HWND t) {
                                                 typeDialogShown = true;
                                                 ClickControl(t, IDC_BACKUP_TYPE_SYSTEM);
                                                 ClickControl(t, IDOK);
                                             });
                                         ClickControl(d, IDOK);
                                     });
        EXPECT_TRUE(confirmed) << c.file;
        EXPECT_EQ(std::string(typed), std::string(path));
        EXPECT_EQ(c.typeDialog, typeDialogShown) << c.file;
        EXPECT_EQ(c.chosen, chosenType) << c.file;
        // The folder alone is stored, without the name of the file typed.
        EXPECT_EQ(kFolder, std::string(theTestApp.GetProfileString("Backup", "Path", "")));
    }
    ::DeleteFileA(CString(kFolder) + "\\system.bup");
}

}  // namespace
