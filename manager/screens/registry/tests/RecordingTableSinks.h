// Recording forms and lists for the table walks, and the items a view reads.
#pragma once
#include "ControlTables.h"
#include "ImportExportRows.h"
#include "ItemTables.h"
#include "ListTables.h"
#include <set>
#include <vector>

// Keeps what a form's table walk sends, in the order sent. The flags only go from false to true
// and the controls pile up, so each walk that is checked alone needs a new object.
class CRecordingForm : public _PbxViewInfo::IFormTableSink {
public:
    void AddControl(const _PbxViewInfo::CControlRow& control) override { m_controls.push_back(control); }
    void SetCheckPending() override { m_checkPending = true; }
    void DisableUndo() override { m_noUndo = true; }

    // Gives the first control with the id, or null. The pointer leads into m_controls and may
    // become invalid once another AddControl makes the vector grow.
    const _PbxViewInfo::CControlRow* Find(UINT id) const
    {
        for (const _PbxViewInfo::CControlRow& control : m_controls)
            if (control.m_controlId == id)
                return &control;
        return nullptr;
    }
    bool Holds(UINT id) const { return Find(id) != nullptr; }
    // Whether the form shows the control at versionIndex: added, and not hidden by its minimum version.
    bool Shows(UINT id, int versionIndex) const
    {
        const _PbxViewInfo::CControlRow* control = Find(id);
        // A control that was never added is answered with false before IsShownAt is called; Holds
        // tells this case apart from a hidden control.
        return control && control->IsShownAt(versionIndex);
    }

    std::vector<_PbxViewInfo::CControlRow> m_controls;
    bool m_checkPending = false;
    bool m_noUndo = false;
};

// Settings keep the last value sent, while columns, editors, bindings and rows are appended, so
// the defaults below remain where a walk sends nothing.
class CRecordingList : public _PbxViewInfo::IListTableSink {
public:
    void SetRowMode(bool oneRowPerItem) override { m_rowMode = oneRowPerItem; }
    void EnableClear(bool enable) override { m_clear = enable; }
    void EnableClipboard(bool enable) override { m_clipboard = enable; }
    void SetRowDataType(CTI_CFG_DATA_TYPE type) override { m_rowType = type; }
    void SetHeaderImageList(EImageList list) override { m_headerImages = list; }
    void AddColumn(const _PbxViewInfo::CColumnRow& column) override { m_columns.push_back(column); }
    void AddEditor(const _PbxViewInfo::CEditorRow& editor) override { m_editors.push_back(editor); }
    // Both numbers are positions, not control ids: {3, 2} ties column 3 to the third editor added.
    void AddColumnBinding(int column, int editor) override { m_bindings.push_back({column, editor}); }
    void AddRow(const _PbxViewInfo::CListRow& row) override { m_rows.push_back(row); }

    std::vector<UINT> EditorControls() const
    {
        std::vector<UINT> ids;
        for (const _PbxViewInfo::CEditorRow& editor : m_editors)
            ids.push_back(editor.m_controlId);
        return ids;
    }

    // Defaults of a new list.
    bool m_rowMode = false, m_clear = false, m_clipboard = true;
    CTI_CFG_DATA_TYPE m_rowType = PBX_NO_TYPE;
    EImageList m_headerImages = ImageListNoList;
    std::vector<_PbxViewInfo::CColumnRow> m_columns;
    std::vector<_PbxViewInfo::CEditorRow> m_editors;
    std::vector<std::pair<int, int>> m_bindings;
    std::vector<_PbxViewInfo::CListRow> m_rows;
};

// The items the forms (g_formItemTable) or lists (g_listItemTable) of view read at versionIndex.
inline std::vector<long> ItemsRead(const _PbxViewInfo::CViewItemRow* table, _PbxViewInfo::EView view, int versionIndex)
{
    // The walk appends to what the array already holds, so it starts empty here and the result has
    // the items of this one view only.
    CMsgUsrIPbxIImportRowArray rows;
    _PbxViewInfo::AppendImportRows(table, view, versionIndex, rows);
    std::vector<long> items;
    for (int i = 0; i < rows.GetSize(); ++i)
        items.push_back(rows.GetData()[i].m_item);
    return items;
}

// Order and repeated items are lost in the set, so it suits comparisons of which items are read,
// not how.
inline std::set<long> ItemSet(const std::vector<long>& items) { return std::set<long>(items.begin(), items.end()); }
