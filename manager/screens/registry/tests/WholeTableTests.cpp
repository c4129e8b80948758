// The whole-table check: every view's control, column and item tables walked for every
// firmware family (and before one is known) with demonstration mode on and off, and
// checked against each other, the view table and the demonstration data set.
#include <gtest/gtest.h>
#include "DemoDataTypes.h"
#include "DemoItemTable.h"
#include "PbxViewInfo.h"
#include "RecordingTableSinks.h"
#include "SplitCompositions.h"
#include <map>
#include <vector>
#include <windows.h>
#include <string.h>

using namespace _PbxViewInfo;

namespace {

const long kLastViewId = 110;  // beyond the last view id, panes included

// What the demonstration data set lacks of the items the tables name: the service codes'
// standard values and the restricted mode's timer lists.
const std::set<long> kLackingInDemonstration = {176, 178, 179, 180, 181, 182};

// The function codes the form interface knows.
const std::set<int> kControlFunctions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 19, 22, 24, 26, 30, 31,
    32, 33, 36, 37, 39, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};

const std::map<EControlKind, std::set<std::string>> kWindowClasses = {
    {ControlEdit, {"", "CStdEdit"}},
    {ControlComboBox, {"CStdFlatComboBox", "CStdFlatComboBoxEx"}},
    {ControlCheckBox, {""}},
    {ControlRadioButton, {""}},
    {ControlStatic, {""}},
    {ControlButton, {"", "CStdButton"}},
    {ControlEditListBox, {"CStdEditListBox"}},
    {ControlList, {"CStdListCtrl"}},
    {ControlDateTimePicker, {"", "CStdDateTimePicker"}},
};

std::set<long> DemonstrationTypes()
{
    std::set<long> types;
    const auto basic = DemoData::BasicTypes();
    for (int i = 0; i < basic.count; ++i)
        types.insert(basic.types[i].id);
    const auto restricted = DemoData::RestrictTypes();
    for (int i = 0; i < restricted.count; ++i)
        types.insert(restricted.types[i].id);
    const auto hybrid = DemoData::HybridTypes();
    for (int i = 0; i < hybrid.count; ++i)
        types.insert(hybrid.types[i].id);
    const auto primitive = DemoData::PrimitiveTypes();
    for (int i = 0; i < primitive.count; ++i)
        types.insert(primitive.types[i].id);
    for (long fundamental = 240; fundamental <= 254; ++fundamental)
        types.insert(fundamental);
    return types;
}

const CViewMapItem* FindViewRecord(EView view)
{
    for (const CViewMapItem* item = g_viewTable; !item->IsEnd(); ++item)
        if (item->m_id == view)
            return item;
    return nullptr;
}

bool HasClass(EView view, const char* className)
{
    const CViewMapItem* item = FindViewRecord(view);
    return item && item->m_className && strcmp(item->m_className, className) == 0;
}

// A list screen: a list view of the view table or a split view's list pane.
bool IsListScreen(EView view) { return HasClass(view, "CStdListView") || FindSplitComposition(view); }

// A form the registry or the main frame creates: an entry form of the view table or a
// split view's form pane.
bool IsFormScreen(EView view)
{
    const CSplitComposition* split = FindSplitComposition(view);
    return HasClass(view, "CStdEntryFormView") || (split && split->m_panes == 2);
}

// One walk of a view's tables at one family and mode.
struct CViewWalk {
    EView view;
    int versionIndex;
    bool demonstration;
    CRecordingForm form;
    CRecordingList list;
    bool hasList;
    std::set<long> formItems, listItems;

    CViewWalk(EView v, int index, bool demo) : view(v), versionIndex(index), demonstration(demo)
    {
        BuildControls(view, versionIndex, form);
        hasList = BuildColumns(view, versionIndex, demonstration, list);
        formItems = ItemSet(ItemsRead(g_formItemTable, view, versionIndex));
        listItems = ItemSet(ItemsRead(g_listItemTable, view, versionIndex));
    }

    std::string Where() const
    {
        return "view " + std::to_string(view) + ", version index " + std::to_string(versionIndex)
            + (demonstration ? ", demonstration" : "");
    }

    // Every item a table names, with what names it.
    std::vector<std::pair<long, std::string>> NamedItems() const
    {
        std::vector<std::pair<long, std::string>> named;
        auto add = [&named](long item, const std::string& what) {
            if (item)
                named.push_back({item, what});
        };
        for (const CControlRow& c : form.m_controls) {
            const std::string id = "control " + std::to_string(c.m_controlId);
            add(c.m_item, id);
            add(c.m_secondItem, id + " second item");
            for (CTI_CFG_ID item : c.m_searchItems)
                add(item, id + " search item");
        }
        for (const CColumnRow& c : list.m_columns) {
            add(c.m_item, "column " + std::to_string(c.m_captionId));
            for (CTI_CFG_ID item : c.m_boundItems)
                add(item, "column bound item");
        }
        for (const CEditorRow& e : list.m_editors) {
            add(e.m_item, "editor " + std::to_string(e.m_controlId));
            for (CTI_CFG_ID item : e.m_boundItems)
                add(item, "editor bound item");
        }
        for (const CListRow& r : list.m_rows)
            add(r.m_item, "row");
        for (long item : formItems)
            add(item, "form import row");
        for (long item : listItems)
            add(item, "list import row");
        return named;
    }
};

template <class Check>
void ForEveryWalk(Check check)
{
    for (long id = 0; id <= kLastViewId; ++id)
        for (int versionIndex = -1; versionIndex <= 2; ++versionIndex)
            for (bool demonstration : {false, true}) {
                const CViewWalk walk(static_cast<EView>(id), versionIndex, demonstration);
                check(walk);
            }
}

} // namespace

// Every item named anywhere is in the demonstration data set, except exactly those it lacks.
TEST(WholeTables, EveryItemNamedIsInTheDemonstrationData)
{
    std::set<long> missing;
    ForEveryWalk([&missing](const CViewWalk& walk) {
        for (const auto& named : walk.NamedItems())
            if (!DemoData::FindItem(DemoData::ItemTable(), named.first))
                missing.insert(named.first);
    });
    EXPECT_EQ(missing, kLackingInDemonstration);
}

// Every item a shown control binds is read by its form; a search reads the list pane's
// items too. Every item a list names is read by that list.
TEST(WholeTables, EveryBoundItemIsRead)
{
    ForEveryWalk([](const CViewWalk& walk) {
        for (const CControlRow& c : walk.form.m_controls) {
            if (!c.IsShownAt(walk.versionIndex))
                continue;
            for (CTI_CFG_ID item : {c.m_item, c.m_secondItem})
                if (item) {
                    EXPECT_TRUE(walk.formItems.count(item)) << walk.Where() << ": control " << c.m_controlId << " item " << item;
                }
            for (CTI_CFG_ID item : c.m_searchItems)
                if (item) {
                    EXPECT_TRUE(walk.formItems.count(item) || walk.listItems.count(item)) << walk.Where() << ": search item " << item;
                }
        }
        for (const auto& named : walk.NamedItems())
            if (named.second.find("import row") == std::string::npos && named.second.find("control") == std::string::npos) {
                EXPECT_TRUE(walk.listItems.count(named.first)) << walk.Where() << ": " << named.second << " " << named.first;
            }
    });
}

// Within one form: control ids unique, known functions each once, the window class of
// its kind, dependents and search edits on the same form, and the settings each
// function needs.
TEST(WholeTables, EveryControlIsConsistent)
{
    ForEveryWalk([](const CViewWalk& walk) {
        std::set<UINT> ids;
        for (const CControlRow& c : walk.form.m_controls) {
            EXPECT_TRUE(ids.insert(c.m_controlId).second) << walk.Where() << ": control " << c.m_controlId << " twice";
        }
        std::map<std::pair<CTI_CFG_ID, int>, std::set<long>> radioValues;
        for (const CControlRow& c : walk.form.m_controls) {
            const std::string where = walk.Where() + ": control " + std::to_string(c.m_controlId);
            std::set<int> functions;
            for (int i = 0; i < kMaxFunctions && c.m_functions[i]; ++i) {
                EXPECT_TRUE(kControlFunctions.count(c.m_functions[i])) << where << " function " << c.m_functions[i];
                EXPECT_TRUE(functions.insert(c.m_functions[i]).second) << where << " function " << c.m_functions[i] << " twice";
            }
            ASSERT_TRUE(kWindowClasses.count(c.m_kind)) << where;
            EXPECT_TRUE(kWindowClasses.at(c.m_kind).count(c.m_windowClass ? c.m_windowClass : "")) << where;
            if (c.m_kind == ControlStatic || c.m_kind == ControlButton) {
                EXPECT_EQ(c.m_item, 0u) << where;
            }
            for (int i = 0; i < kMaxDependents && c.m_dependents[i]; ++i) {
                EXPECT_TRUE(walk.form.Holds(c.m_dependents[i])) << where << " dependent " << c.m_dependents[i];
            }
            if (c.m_dependents[0]) {
                EXPECT_TRUE(c.HasFunction(kFunctionEnableDependents)) << where;
            }
            EXPECT_EQ(c.HasFunction(kFunctionSearch), c.m_searchEdit != 0) << where;
            if (c.HasFunction(kFunctionSearch)) {
                EXPECT_TRUE(walk.form.Holds(c.m_searchEdit)) << where;
                EXPECT_NE(c.m_searchItems[0], 0u) << where;
            }
            EXPECT_EQ(c.m_style == kStyleIcon, c.m_icon != 0) << where;
            if (c.m_style == kStyleIcon) {
                EXPECT_EQ(c.m_kind, ControlButton) << where;
            }
            if (c.m_style == kStyleValueIcons) {
                EXPECT_EQ(c.m_kind, ControlComboBox) << where;
            }
            EXPECT_EQ(c.HasFunction(kFunctionMinVersion), c.m_minVersion > 0) << where;
            if (c.HasFunction(kFunctionNotice)) {
                EXPECT_TRUE(c.m_kind == ControlComboBox || c.m_kind == ControlCheckBox) << where;
            }
            if (c.m_kind == ControlEditListBox || c.m_kind == ControlList) {
                EXPECT_EQ(c.m_link, -1) << where;
                EXPECT_EQ(c.m_value, -1) << where;
            }
            if (c.m_kind == ControlRadioButton) {
                std::set<long>& values = radioValues[std::make_pair(c.m_item, c.m_row)];
                EXPECT_TRUE(values.insert(c.m_value).second) << where << " value " << c.m_value << " twice";
            }
            EXPECT_TRUE(c.m_mode == ExchangeFixedCell || c.m_mode == ExchangeSelectedCells) << where;
        }
    });
}

namespace {

// The value type of a bound cell: the record's own, else the demonstration item's.
long ValueTypeOf(CTI_CFG_ID item, CTI_CFG_DATA_TYPE explicitType)
{
    if (explicitType != PBX_NO_TYPE)
        return explicitType;
    const DemoData::ItemEntry* entry = item ? DemoData::FindItem(DemoData::ItemTable(), item) : nullptr;
    return entry ? static_cast<long>(entry->valueType) : PBX_NO_TYPE;
}

// Whether a basic type counts numbers that do not start at 0 (1 to 64 seconds, days
// 1 to 31): its values are not the positions of its entries.
bool CountsFromAboveZero(long type)
{
    const auto basic = DemoData::BasicTypes();
    for (int i = 0; i < basic.count; ++i)
        if (basic.types[i].id == type && !basic.types[i].textIds && basic.types[i].base != 243)
            return basic.types[i].record[0] != 0;
    return false;
}

} // namespace

// A combo box that shows a cell's value among the numbers of a type counting from
// above 0 (a timer's seconds, a day of the month) finds the cell's number by its entry's
// text: by position, the hotline timer's 5 seconds showed "6" and a choice of "5" stored 4.
TEST(WholeTables, NumberCombosFromAboveZeroMatchTheirEntriesByText)
{
    const int kFunctionRowSelector = 1, kFunctionValue = 2, kFunctionByText = 3;
    ForEveryWalk([&](const CViewWalk& walk) {
        for (const CControlRow& c : walk.form.m_controls)
            if (c.m_kind == ControlComboBox && c.HasFunction(kFunctionValue) && !c.HasFunction(kFunctionRowSelector) &&
                CountsFromAboveZero(ValueTypeOf(c.m_item, c.m_type))) {
                EXPECT_TRUE(c.HasFunction(kFunctionByText)) << walk.Where() << ": control " << c.m_controlId;
            }
        for (const CEditorRow& e : walk.list.m_editors)
            if (e.m_kind == EditorComboBox && e.HasFunction(kFunctionValue) && !e.HasFunction(kFunctionRowSelector) &&
                CountsFromAboveZero(ValueTypeOf(e.m_item, e.m_type))) {
                EXPECT_TRUE(e.HasFunction(kFunctionByText)) << walk.Where() << ": editor " << e.m_controlId;
            }
    });
}

// Within one list: editors bound and bindings in range, rows edited by their own
// editors, editor ids unique, and the settings each draw kind needs.
TEST(WholeTables, EveryListIsConsistent)
{
    ForEveryWalk([](const CViewWalk& walk) {
        const CRecordingList& list = walk.list;
        const int editorCount = static_cast<int>(list.m_editors.size());
        std::set<UINT> ids;
        for (const CEditorRow& e : list.m_editors) {
            const std::string where = walk.Where() + ": editor " + std::to_string(e.m_controlId);
            EXPECT_TRUE(ids.insert(e.m_controlId).second) << where << " twice";
            for (int i = 0; i < 4 && e.m_functions[i]; ++i) {
                EXPECT_TRUE(kControlFunctions.count(e.m_functions[i])) << where << " function " << e.m_functions[i];
            }
            EXPECT_TRUE(e.m_item || e.m_boundItems[0]) << where << " edits nothing";
            EXPECT_EQ(e.m_paramCode != 0, e.HasFunction(12)) << where;
        }
        std::vector<int> boundEditors(editorCount, 0);
        for (const auto& binding : list.m_bindings) {
            ASSERT_GE(binding.second, 0) << walk.Where();
            ASSERT_LT(binding.second, editorCount) << walk.Where() << ": column " << binding.first;
            ++boundEditors[binding.second];
        }
        for (int i = 0; i < editorCount; ++i) {
            EXPECT_GT(boundEditors[i], 0) << walk.Where() << ": editor " << list.m_editors[i].m_controlId << " edits no column";
        }
        EXPECT_EQ(list.m_rowMode, !list.m_rows.empty()) << walk.Where();
        for (size_t r = 0; r < list.m_rows.size(); ++r) {
            ASSERT_LT(static_cast<int>(r), editorCount) << walk.Where() << ": row " << r << " has no editor";
            EXPECT_EQ(list.m_editors[r].m_item, list.m_rows[r].m_item) << walk.Where() << ": row " << r;
            EXPECT_EQ(list.m_editors[r].m_mode, ExchangeRowItem) << walk.Where() << ": row " << r;
            EXPECT_NE(list.m_rows[r].m_captionId, 0) << walk.Where();
        }
        for (const CColumnRow& c : list.m_columns) {
            const std::string where = walk.Where() + ": column " + std::to_string(c.m_captionId);
            EXPECT_GT(c.m_width, 0) << where;
            if (c.m_editor == kEditorPerRow) {
                EXPECT_TRUE(list.m_rowMode) << where;
            }
            if (c.m_drawKind == DrawColumnPerValue) {
                EXPECT_NE(c.m_valueSource, 0) << where;
            }
            // A column drawn over its bound items' type needs two of them.
            if (c.m_valueSource == ValuesOfBoundItem) {
                EXPECT_TRUE(c.m_boundItems[0] && c.m_boundItems[1]) << where;
            }
            if (!c.m_item && c.m_editor >= 0) {
                EXPECT_NE(c.m_boundItems[0], 0u) << where << " edits no item";
            }
            if (c.m_editor >= 0) {
                const CEditorRow& editor = list.m_editors[c.m_editor];
                EXPECT_EQ(editor.m_item, c.m_item) << where;
                EXPECT_EQ(editor.m_mode, c.m_drawKind == DrawColumnPerValue && c.m_valueSource == ValuesOfColumnType
                        ? ExchangePerValue : ExchangeSelectedCells) << where;
            }
        }
    });
}

// Every list screen has columns in every family and mode, and only list screens have;
// every form the registry creates has controls (the empty view aside), and only those.
TEST(WholeTables, EveryScreenHasItsTables)
{
    ForEveryWalk([](const CViewWalk& walk) {
        EXPECT_EQ(walk.hasList, IsListScreen(walk.view)) << walk.Where();
        if (FindControlTable(walk.view)) {
            EXPECT_TRUE(IsFormScreen(walk.view)) << walk.Where();
        } else {
            EXPECT_TRUE(!IsFormScreen(walk.view) || walk.view == EViewEmpty) << walk.Where();
        }
        if (!walk.formItems.empty()) {
            EXPECT_NE(FindControlTable(walk.view), nullptr) << walk.Where();
        }
        if (!walk.listItems.empty()) {
            EXPECT_TRUE(walk.hasList) << walk.Where();
        }
    });
}

// Every data type a table names explicitly is one the demonstration system reports,
// except the standard service codes' type 40 (with their item 176) and the trunk
// groups' note type 80, which it lacks; every image list a table names has icons.
TEST(WholeTables, EveryTypeAndImageListNamedExists)
{
    const std::set<long> types = DemonstrationTypes();
    CPbxViewInfo registry;
    std::set<long> missing;
    ForEveryWalk([&](const CViewWalk& walk) {
        std::vector<long> named;
        for (const CControlRow& c : walk.form.m_controls)
            named.push_back(c.m_type);
        for (const CColumnRow& c : walk.list.m_columns) {
            named.push_back(c.m_type);
            if (c.m_imageList != ImageListNoList) {
                EXPECT_FALSE(registry.GetImageIcons(c.m_imageList).empty()) << walk.Where() << ": image list " << c.m_imageList;
            }
        }
        for (const CEditorRow& e : walk.list.m_editors)
            named.push_back(e.m_type);
        named.push_back(walk.list.m_rowType);
        if (walk.list.m_headerImages != ImageListNoList) {
            EXPECT_FALSE(registry.GetImageIcons(walk.list.m_headerImages).empty()) << walk.Where();
        }
        for (long type : named)
            if (type != PBX_NO_TYPE && !types.count(type))
                missing.insert(type);
    });
    EXPECT_EQ(missing, (std::set<long>{40, 80}));
}

namespace {

// The dialog template of a form screen: a split view's form pane, a tab page's form, or
// an entry form the main frame shows on the template of its caption id.
UINT FormDialogOf(EView view)
{
    if (const CSplitComposition* split = FindSplitComposition(view))
        return split->m_formDialog;
    if (UINT dialog = FindTabEntryFormDialog(view))
        return dialog;
    const CViewMapItem* record = FindViewRecord(view);
    return record ? static_cast<UINT>(record->m_captionId) : 0;
}

// The control ids of an extended dialog template in this program's resources; false
// when the template is missing or not an extended one.
bool ReadTemplateControls(UINT dialog, std::set<UINT>& ids)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(dialog), MAKEINTRESOURCEA(5));  // RT_DIALOG
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const WORD* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!words || words[0] != 1 || words[1] != 0xFFFF)
        return false;
    const BYTE* p = reinterpret_cast<const BYTE*>(words);
    const WORD count = *reinterpret_cast<const WORD*>(p + 16);
    const DWORD style = *reinterpret_cast<const DWORD*>(p + 12);
    p += 26;  // to the menu
    auto skipNameOrOrdinal = [&p]() {
        const WORD* w = reinterpret_cast<const WORD*>(p);
        if (*w == 0xFFFF) {
            p += 4;
            return;
        }
        while (*w)
            ++w;
        p = reinterpret_cast<const BYTE*>(w + 1);
    };
    skipNameOrOrdinal();  // menu
    skipNameOrOrdinal();  // class
    skipNameOrOrdinal();  // title
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        p += 6;  // point size, weight, italic, character set
        skipNameOrOrdinal();
    }
    for (WORD i = 0; i < count; ++i) {
        p = reinterpret_cast<const BYTE*>((reinterpret_cast<UINT_PTR>(p) + 3) & ~static_cast<UINT_PTR>(3));
        ids.insert(*reinterpret_cast<const DWORD*>(p + 20));
        p += 24;
        skipNameOrOrdinal();  // class
        skipNameOrOrdinal();  // text
        const WORD extra = *reinterpret_cast<const WORD*>(p);
        p += 2 + extra;
    }
    return true;
}

} // namespace

// Every form screen's template is in the program, and every control id its table names
// at any family (controls, function-15 dependents, search edits) is on it.
TEST(WholeTables, EveryControlIdIsOnItsFormsTemplate)
{
    for (long id = 0; id <= kLastViewId; ++id) {
        const EView view = static_cast<EView>(id);
        if (!IsFormScreen(view))
            continue;
        const UINT dialog = FormDialogOf(view);
        std::set<UINT> onTemplate;
        ASSERT_TRUE(ReadTemplateControls(dialog, onTemplate)) << "view " << id << ": no template " << dialog;
        for (int versionIndex = -1; versionIndex <= 2; ++versionIndex) {
            const CViewWalk walk(view, versionIndex, false);
            for (const CControlRow& c : walk.form.m_controls) {
                std::vector<UINT> named = {c.m_controlId, c.m_searchEdit};
                for (UINT dependent : c.m_dependents)
                    named.push_back(dependent);
                for (UINT control : named)
                    EXPECT_TRUE(!control || onTemplate.count(control))
                        << "view " << id << ": control " << control << " is not on template " << dialog;
            }
        }
    }
}

// The empty form's template has no controls.
TEST(WholeTables, TheEmptyFormsTemplateHasNoControls)
{
    std::set<UINT> onTemplate;
    ASSERT_TRUE(ReadTemplateControls(FormDialogOf(EViewEmpty), onTemplate));
    EXPECT_TRUE(onTemplate.empty());
}
