// The view registry: the document's catalogue of administration screens. It copies the
// view table into records looked up by view id, knows the firmware family of the
// connected system and hands out that family's trees and wizard views, and answers
// which icon of an image list stands for a value. It creates the screens' windows
// (tab pages, split panes and entry forms) and, as every created form's callback,
// answers it with its controls and the items it reads.
#pragma once
#include "ImageMap.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormListInterfaceCallback.h"
#include "PbxTextSource.h"
#include "VersionItem.h"
#include "ViewMapItem.h"
#include <map>
#include <memory>
#include <vector>

class CImageList;
class CPbxDataTypeSet;
class CPbxParams;
class CMainFrame;
class CStdEntryFormView;
class CStdListView;
class CStdSplitView;
class CStdTabView;
class CTavrelDoc;
class CWnd;
namespace _PbxViewInfo { class CBindArray; }

// Asks the main frame whether the manager runs in restricted mode.
class IRestrictedMode {
public:
    virtual ~IRestrictedMode() {}
    virtual bool IsRestrictedMode() const = 0;
};

class CPbxViewInfo : public CStdFormInterfaceCallback, public CStdFormListInterfaceCallback, public IPbxFirmwareFamilies {
public:
    typedef _PbxViewInfo::EView EView;
    typedef _PbxViewInfo::CViewMapItem CViewMapItem;
    typedef _PbxViewInfo::CViewTreeEdge CViewTreeEdge;
    typedef _PbxViewInfo::CVersionItem CVersionItem;

    explicit CPbxViewInfo(IRestrictedMode* restricted = nullptr);
    virtual ~CPbxViewInfo();

    // The tables; a registry of other tables (a test's) overrides them.
    virtual const CViewMapItem* GetViewTable() const;
    virtual const CVersionItem* GetVersionTable() const;
    virtual const CImageMapEntry* GetImageTable() const;

    // View records: a copy of the view table, looked up by id.
    bool BuildViewMap();
    bool LookupView(EView id, CViewMapItem*& item);
    int GetViewCount() const { return static_cast<int>(m_records.size()); }

    // Navigation-tree items, written by the main frame's tree view.
    void ResetTreeItems();
    bool MapTreeItems();
    HANDLE GetViewTreeItem(EView id);
    bool LookupTreeItem(HANDLE item, CViewMapItem*& record);

    // Firmware family: the first record of the firmware table that matches the system's
    // parameters; false (and message 63161 once) when none matches.
    bool SetSystemVersion(const CPbxParams& params);
    // Language message shown when no family matches; the window half shows it.
    static const UINT kUnknownFirmwareMessage = 63161;
    int GetVersionIndex() override { return m_versionIndex; }
    int GetPreviousVersionIndex(int index) override;
    const CVersionItem* GetCurrentVersionItem() const;
    bool IsVersionKnown() const { return GetCurrentVersionItem() != nullptr; }
    const EView* GetWizardViews() const;
    // The family's restricted tree in restricted mode, else its normal tree; null for an
    // unknown index.
    const CViewTreeEdge* GetViewTree(int index) const;
    const CViewTreeEdge* GetCurrentViewTree() const { return GetViewTree(m_versionIndex); }

    // The icons of an image list in image-index order (an icon several entries share
    // stands once); the window half loads them into the list. Empty for a list without
    // entries.
    std::vector<int> GetImageIcons(EImageList list);
    // The image list of those icons, built on first use and kept as long as the registry;
    // null when it cannot be made (and so on every later call).
    CImageList* GetImageList(EImageList list);

    // The bind groups of the document's views; the registry owns them.
    _PbxViewInfo::CBindArray* GetBindArray() { return m_bindArray.get(); }
    // The image index of the icon for a value of a data type, -1 when there is none. Falls
    // back along the type's base types; a chain that loops ends at the first repeat.
    int GetImageIndex(EImageList list, const CPbxDataTypeSet* types, CTI_CFG_DATA_TYPE type, int state, long value);

    // The form callback: the control table and the items of the cookie's view.
    bool BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) override;
    void OnControlsCreated(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) override;
    void OnControlCreated(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form, CWnd* window,
                          CStdFormInterfaceControl* record) override;
    void GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form,
                       CMsgUsrIPbxIImportRowArray& rows) override;
    // The list callback: the columns, editors and rows and the items of the cookie's view.
    bool BuildColumns(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface* list) override;
    void GetImportRows(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface* list,
                       CMsgUsrIPbxIImportRowArray& rows) override;
    using CStdFormInterfaceCallback::OnControlCreated;

    // The view id a window shows: a bindable window's, a split view's record's; false for
    // any other window and a split view without a record.
    static bool GetViewId(CWnd* view, EView& id);

    // View windows. Each is child 100 of its parent and has had its initial update; null
    // (false) when a class or a window cannot be made, and the caller leaves it out.
    CWnd* CreateViewWindow(CWnd* parent, CTavrelDoc* doc, CViewMapItem* item);
    CStdEntryFormView* CreateEntryFormView(CWnd* parent, CTavrelDoc* doc, CViewMapItem* item, UINT dialog);
    // An entry form in a pane of host, answered by the registry with the tables of id.
    bool CreateFormView(CMainFrame* frame, CStdSplitView* host, EView id, CViewMapItem* item, UINT dialog, int pane);
    CStdEntryFormView* CreateTabEntryForm(CWnd* parent, EView id, CViewMapItem* item, UINT dialog);
    // A list view in a pane of split; false until the program has a list view class.
    bool CreateSplitListView(CMainFrame* frame, CStdSplitView* split, EView id, int pane);
    // Binds a list made from the view table to its record and answers it with its tables.
    void InitListView(CStdListView* list, CViewMapItem* item);
    // The pages of a tab view, in the current tree's order, built recursively.
    void CreateChildViews(CMainFrame* frame, CTavrelDoc* doc, CStdTabView* tab, CViewMapItem* item);
    // The entry form of a tab page; null for a view without one.
    virtual CStdEntryFormView* CreateEntryForm(CMainFrame* frame, CWnd* parent, EView id, CViewMapItem* item);
    // The panes of a split view and their bind groups; false for a view without a composition.
    virtual bool ComposeSplitView(CMainFrame* frame, CStdSplitView* split, EView id);

protected:
    // Tells the user that the system is newer than the manager; nothing without windows.
    virtual void ShowUnknownFirmware() {}

private:
    // Gives the entries of list their image indexes and enters them in the image map, once.
    const std::vector<int>& IndexImageList(EImageList list);
    int LookupImageKey(EImageList list, CTI_CFG_DATA_TYPE type, int state, long value) const;
    int FindImageIndex(EImageList list, CTI_CFG_DATA_TYPE type, int state, long value) const;

    IRestrictedMode* m_restricted;
    std::vector<CViewMapItem> m_records;
    std::map<EView, CViewMapItem*> m_viewMap;
    std::map<HANDLE, CViewMapItem*> m_treeItemMap;
    std::vector<CImageMapEntry> m_images;   // the registry's copy of the image table
    std::vector<int> m_imageIndexes;        // per entry of m_images, -1 until its list is built
    std::map<CImageMapKey, int> m_imageMap;
    std::map<EImageList, std::vector<int>> m_listIcons;  // lists indexed so far
    std::map<EImageList, std::shared_ptr<CImageList>> m_imageLists;  // null: could not be made
    int m_versionIndex;
    std::unique_ptr<_PbxViewInfo::CBindArray> m_bindArray;
};
