// Construction, activation and the columns of the editable list.
#include "StdListCtrlInterface.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PbxViewInfo.h"
#include "StdListCtrlTip.h"
#include "Udbh.h"

namespace {
// Rows of the drop-down arrow, each padded to 16 bits: its zero bits form a triangle.
const WORD kArrowRows[3] = {0x0083, 0x00C7, 0x00EF};
// Pixels of this colour become transparent in the state images. The bitmap resource and the strip
// drawn below both rely on it, so neither may use it for visible parts.
const COLORREF kStateMask = RGB(255, 0, 255);
}  // namespace

// The data type 255 means "no type" here and in the lookups below. Members are initialised in the
// order of their declaration, so m_colours has to be declared before m_clrComboSelected, which
// takes its tint.
CStdListCtrlInterface::CStdListCtrlInterface(bool /*mostDerived*/)
    : m_rowDataType(255), m_imageListId(0), m_pTip(new CStdListCtrlTip(this)), m_rowSourceItem(0),
      m_rowSourceType(255), m_nListMode(0), m_mouse(*this), m_nSortColumn(0), m_bSortDescending(true),
      m_bSorted(false), m_bDataColumns(false), m_bDataColumnsBuilt(false), m_appendCaption(0),
      m_appendFullCaption(0), m_rcRedraw(0, 0, 0, 0), m_ptAnchor(kNoPoint, kNoPoint), m_ptCurrent(kNoPoint, kNoPoint),
      m_ptAnchorTested(kNoPoint, kNoPoint), m_ptCurrentTested(kNoPoint, kNoPoint), m_bRowSelection(true),
      m_bMultiItem(true), m_nMouseFlags(0), m_nRowMode(0), m_bActive(false), m_bSelectAll(true),
      m_colours(CListColours::FromSystem(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW))),
      m_clrComboSelected(m_colours.tint), m_bDeleteRows(false), m_bClear(false), m_bClipboard(true), m_bReset(true),
      m_rowSourceRow(0), m_rowSourceColumn(0), m_callback(nullptr), m_cookie(0)
{
    // -1 can't be a row or column index, so these start out matching no real cell.
    for (int i = 0; i < 3; ++i)
        m_anchorHit[i] = m_currentHit[i] = -1;
    for (int i = 0; i < 6; ++i)
        m_dragBlock[i] = -1;
    m_hotCursor = CPoint(kNoPoint, kNoPoint);
    m_hotTop = -1;
    m_hotCell[0] = m_hotCell[1] = -1;
    m_hotCell[2] = PartNone;
    m_framedItems[0] = m_framedItems[1] = -1;
    m_brTint.CreateSolidBrush(m_colours.tint);
    m_brTintGrey.CreateSolidBrush(m_colours.grey);
    m_brMarkedImage.CreateSolidBrush(m_colours.marked);
    // One bit per pixel, 8 wide: the low byte of each word is the row. 0x83, 0xC7 and 0xEF have 5,
    // 3 and 1 zero bits, which gives a triangle pointing down.
    m_arrow.CreateBitmap(8, 3, 1, 1, kArrowRows);
}

CStdListCtrlInterface::~CStdListCtrlInterface()
{
    // The tip holds a pointer to this object, so it is destroyed here, while the other members
    // still exist.
    m_pTip.reset();
}

// --- Document services ------------------------------------------------------------

const CPbxDataTypeSet* CStdListCtrlInterface::GetDataTypes()
{
    // Null when the list has no format; callers have to test for it.
    CPbxFormat* format = GetListFormat();
    return format ? format->GetDataTypeSet() : nullptr;
}

// Gives null in three cases: there is no type set, the type is 255, or the type found is not a
// restricted one. The cast also passes on a null from Find.
CPbxRestrictDataType* CStdListCtrlInterface::FindRestricted(CTI_CFG_DATA_TYPE type)
{
    const CPbxDataTypeSet* types = GetDataTypes();
    return types && type != 255 ? dynamic_cast<CPbxRestrictDataType*>(types->Find(type)) : nullptr;
}

// Resolves one level only: the base type of a restricted type is returned as it is, even if that
// were restricted too. Other types, 255 included, come back unchanged.
CTI_CFG_DATA_TYPE CStdListCtrlInterface::ShownType(CTI_CFG_DATA_TYPE type)
{
    CPbxRestrictDataType* restricted = FindRestricted(type);
    return restricted ? restricted->GetBaseType() : type;
}

// Uses the first data-info entry. On false there is no entry and the caller's type is left
// untouched.
bool CStdListCtrlInterface::ValueRowType(CTI_CFG_DATA_TYPE& type)
{
    const CDataInfo* info = GetDataInfo(0);
    if (!info)
        return false;
    type = ShownType(info->m_dataType);
    return true;
}

// --- Activation ---------------------------------------------------------------------

namespace {

// Three 16 by 16 check states drawn by the system when the program has no bitmap of
// its own: empty, an unchecked box, a checked box.
bool CreateDrawnStates(CImageList& images)
{
    if (!images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0))
        return false;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory DC, which starts out monochrome and
    // would give a bitmap without colours. 48 pixels are three cells of 16.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 48, 16);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, 48, 16};
    // The whole strip is filled with the mask colour first; the first cell gets nothing more and
    // so ends up fully transparent.
    HBRUSH mask = ::CreateSolidBrush(kStateMask);
    ::FillRect(dc, &all, mask);
    ::DeleteObject(mask);
    // The second cell spans x 16 to 31, so 18 to 30 leaves a margin of 2 and a box of 12 by 12.
    // The checked box is the same rectangle moved right by 16.
    RECT box = {18, 2, 30, 14};
    ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
    RECT checked = {34, 2, 46, 14};
    ::DrawFrameControl(dc, &checked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    // The bitmap must no longer be selected in a DC when it is added. The image list takes a copy,
    // and the CBitmap deletes the original on return.
    CBitmap strip;
    strip.Attach(bitmap);
    return images.Add(&strip, kStateMask) >= 0;
}

}  // namespace

// Prepares images, columns, tip and import rows, in that order. False means that the list was
// active already or that its columns could not be created; in the second case it is left inactive.
bool CStdListCtrlInterface::Activate()
{
    if (m_bActive)
        return false;
    CUdbh* udbh = GetListUdbh();
    m_bSorted = false;
    // Create expects an object without a handle, so the images of an earlier activation go first.
    if (m_stateImages.GetSafeHandle())
        m_stateImages.DeleteImageList();
    if (!m_stateImages.Create(kStateBitmap, 16, 0, kStateMask))
        CreateDrawnStates(m_stateImages);
    if (CListCtrl* list = GetListWnd())
        if (list->GetSafeHwnd())
            list->SetImageList(&m_stateImages, LVSIL_STATE);
    if (!CreateColumns()) {
        // Deactivate returns at once on an inactive list, so the flag is set just to let it clear
        // the columns added before the failure.
        m_bActive = true;
        Deactivate();
        return false;
    }
    // The tip follows the mouse mode; the list starts idle, where it may show.
    if (m_pTip->Create())
        m_pTip->Enable(GetMouseMode() != CListMouseMachine::ModeDragging);
    {
        // The lock is held from emptying the array until the request has been made. Deactivate
        // takes the same lock to release the rows.
        CSingleLock lock(&m_lock, TRUE);
        m_importRows.RemoveAll();
        BuildImportRows(m_importRows);
        // The same array is handed to ReleaseData in Deactivate, so its contents have to stay as
        // requested until then.
        if (udbh && m_importRows.GetSize() > 0)
            udbh->RequestData(m_importRows);
    }
    m_bActive = true;
    // The header is built at once only if there is nothing to import. With import rows, Activate
    // returns without having built it, since the value types that decide the number of list
    // columns come from the Udbh.
    if (m_importRows.GetSize() == 0) {
        InitializeColumns();
        SetColumnImageLists();
    }
    return true;
}

bool CStdListCtrlInterface::Deactivate()
{
    if (!m_bActive)
        return false;
    CUdbh* udbh = GetListUdbh();
    m_bActive = false;
    // The count goes to zero before the columns and rows are removed, so that the list does not go
    // on counting rows that are gone.
    SetRowCount(0);
    m_columns.RemoveAll();
    m_rows.clear();
    CSingleLock lock(&m_lock, TRUE);
    if (udbh && m_importRows.GetSize() > 0)
        udbh->ReleaseData(m_importRows);
    m_importRows.RemoveAll();
    return true;
}

// Without a callback this counts as success, and activation goes on with the columns that exist.
bool CStdListCtrlInterface::CreateColumns()
{
    return m_callback ? m_callback->BuildColumns(m_cookie, this) : true;
}

// Activate calls this with m_lock held, so the callback runs under the lock. Without a callback
// the array stays empty and Activate builds the header directly.
void CStdListCtrlInterface::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    if (m_callback)
        m_callback->GetImportRows(m_cookie, this, rows);
}

bool CStdListCtrlInterface::InitializeColumns()
{
    CListCtrl* list = GetListWnd();
    CXTListCtrlBase* base = dynamic_cast<CXTListCtrlBase*>(GetWnd());
    // Comes before the rebuild, which already sets images and item formats on the header.
    if (base)
        base->SubclassHeader(false);
    RebuildColumns();
    if (dynamic_cast<CXTListView*>(GetWnd()) && m_wndHeader.GetSafeHwnd())
        m_wndHeader.ShowSortArrow(TRUE);
    return true;
}

// --- Columns ------------------------------------------------------------------------

int CStdListCtrlInterface::AddColumn(CColumn& column, bool reset)
{
    const int index = m_columns.Add(column);
    // -1 means that the column has no data-info entry yet, so one is made from its item and type.
    // A column that arrives with an index shares that existing entry instead.
    if (column.m_dataInfo == -1)
        m_columns.GetColumn(index)->m_dataInfo = AddDataInfo(CDataInfo(column.m_item, column.m_dataType));
    // Resets the caller's object, which can then be filled for the next column.
    if (reset)
        column.Reset();
    return index;
}

// Entries are added at the end, so earlier indexes keep their meaning. Keep the index and not a
// pointer from GetDataInfo, as growing the container may move the entries.
int CStdListCtrlInterface::AddDataInfo(const CDataInfo& info)
{
    m_dataInfos.push_back(info);
    return static_cast<int>(m_dataInfos.size()) - 1;
}

// Any index out of range gives null, including the -1 of a column without an entry.
CStdListCtrlInterface::CDataInfo* CStdListCtrlInterface::GetDataInfo(int index)
{
    return index >= 0 && index < static_cast<int>(m_dataInfos.size()) ? &m_dataInfos[index] : nullptr;
}

void CStdListCtrlInterface::AddColumnBinding(int column, int value)
{
    if (CColumn* col = GetColumn(column))
        col->m_bindings.push_back(value);
}

// A literal caption succeeds even when it is empty, whereas a language text that comes back empty
// counts as a failure.
bool CStdListCtrlInterface::GetColumnCaption(int column, CString& caption)
{
    CColumn* col = GetColumn(column);
    if (!col)
        return false;
    if (col->m_captionIsText) {
        caption = col->m_caption;
        return true;
    }
    caption = GetLanguageText(col->m_captionId);
    return !caption.IsEmpty();
}

void CStdListCtrlInterface::GetColumnCaptions(CStringArray& captions)
{
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        // Declared inside the loop so that a failed lookup adds an empty string. The array thus
        // keeps one caption per column, at the column's own index.
        CString caption;
        GetColumnCaption(i, caption);
        captions.Add(caption);
    }
}

void CStdListCtrlInterface::GetColumnWidths(CBaseArray<int, int>& widths)
{
    for (int p = 0; p < m_columns.GetSize(); ++p)
        if (CColumn* col = GetDisplayColumn(p))
            widths.Add(col->m_width);
}

bool CStdListCtrlInterface::BuildHeaderColumns(int count, int* widths, CString* captions)
{
    // Only a window derived from CXTListCtrlBase can do this; with another one the result is false
    // and nothing changes.
    CXTListCtrlBase* base = dynamic_cast<CXTListCtrlBase*>(GetWnd());
    return base ? base->BuildColumns(count, widths, captions) : false;
}

void CStdListCtrlInterface::PlanTextColumn(std::vector<CHeaderColumn>& planned, const CColumn& column,
                                           const CString& caption)
{
    planned.push_back(CHeaderColumn{caption, column.m_width, false, -1});
}

void CStdListCtrlInterface::PlanImageColumn(std::vector<CHeaderColumn>& planned, const CColumn& column,
                                            const CString& caption, int image)
{
    planned.push_back(CHeaderColumn{caption, column.m_width, true, image});
}

// The list reports captions and widths (a width the user dragged is its own); the
// images are as they were inserted (the list does not report an image column's index).
bool CStdListCtrlInterface::HeaderShows(const std::vector<CHeaderColumn>& planned)
{
    // Tested first because the loop reads both vectors with the same index.
    if (planned.size() != m_headerColumns.size())
        return false;
    CListCtrl* list = GetListWnd();
    // Goes one past the end on purpose: with 3 planned columns it asks for columns 0 to 3, and the
    // last request must fail, or the list has a column too many.
    for (size_t i = 0; i <= planned.size(); ++i) {
        char text[260] = {};
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_WIDTH | LVCF_TEXT;
        lvc.pszText = text;
        lvc.cchTextMax = sizeof text;
        const bool shown = list->SendMessage(LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&lvc)) != 0;
        if (i == planned.size())
            return !shown;
        const CHeaderColumn& column = planned[i];
        const CHeaderColumn& inserted = m_headerColumns[i];
        // A width dragged from 80 to 120 counts as a difference, so the next rebuild puts the
        // planned 80 back.
        if (!shown || column.caption != text || column.width != lvc.cx || column.image != inserted.image ||
            column.imageIndex != inserted.imageIndex)
            return false;
    }
    return true;
}

// Replaced with the list and its header not drawing: under Wine each column inserted
// into a drawing list lays out and paints both again (13 ms a column).
void CStdListCtrlInterface::ShowHeaderColumns(const std::vector<CHeaderColumn>& planned)
{
    if (HeaderShows(planned))
        return;
    CListCtrl* list = GetListWnd();
    // Drawing is switched off only on shown windows: switched on again, a hidden one
    // would show.
    const HWND header = reinterpret_cast<HWND>(list->SendMessage(LVM_GETHEADER));
    // Both styles are read before drawing is switched off, because the default handling of
    // WM_SETREDRAW with FALSE clears WS_VISIBLE. The saved answers decide below what is switched
    // on again.
    const bool listShown = (list->GetStyle() & WS_VISIBLE) != 0;
    const bool headerShown = header && (::GetWindowLongA(header, GWL_STYLE) & WS_VISIBLE) != 0;
    if (listShown)
        list->SetRedraw(FALSE);
    if (headerShown)
        ::SendMessageA(header, WM_SETREDRAW, FALSE, 0);
    // After each deletion the next column becomes column 0; the loop ends when the list has none
    // left.
    while (list->DeleteColumn(0)) {
    }
    for (size_t i = 0; i < planned.size(); ++i) {
        const CHeaderColumn& column = planned[i];
        const int position = static_cast<int>(i);
        if (!column.image) {
            list->InsertColumn(position, column.caption, LVCFMT_LEFT, column.width, -1);
            continue;
        }
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_IMAGE;
        lvc.fmt = LVCFMT_IMAGE;
        lvc.cx = column.width;
        // The structure wants a writable pointer, but inserting only reads the text.
        lvc.pszText = const_cast<char*>(static_cast<const char*>(column.caption));
        lvc.iImage = column.imageIndex;
        list->InsertColumn(position, &lvc);
        if (m_wndHeader.GetSafeHwnd()) {
            HDITEMA hd = {};
            // HDI_FORMAT replaces the item's whole format, so the string and image flags have to
            // be given again next to the owner-draw flag.
            hd.mask = HDI_FORMAT | HDI_IMAGE;
            hd.fmt = HDF_OWNERDRAW | HDF_STRING | HDF_IMAGE;
            hd.iImage = column.imageIndex;
            m_wndHeader.SetItem(position, &hd);
        }
    }
    if (headerShown) {
        ::SendMessageA(header, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(header, nullptr, TRUE);
    }
    if (listShown) {
        list->SetRedraw(TRUE);
        // Changes made while drawing was off were not painted, so the whole list is repainted
        // once.
        list->Invalidate();
    }
    // Remembered for the next HeaderShows, which can't get the image indexes from the list.
    m_headerColumns = planned;
}

// Gives each column a run of list columns, starting at m_first, and applies the plan in one go. p
// grows with each planned entry, so it equals planned.size(). A text column, a matrix with 4
// values and another text column start at 0, 1 and 5. Without a list window nothing is done, and
// that counts as success.
bool CStdListCtrlInterface::RebuildColumns()
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return true;
    CPbxViewInfo* registry = GetListViewInfo();
    CUdbh* udbh = GetListUdbh();
    const CPbxDataTypeSet* types = GetDataTypes();
    m_wndHeader.SetImageList(registry ? GetImageListOf(m_imageListId) : nullptr);
    // The first flag tells that some column takes its list columns from data types, the second
    // that at least one of these could be resolved. Both are cleared because a rebuild can run
    // again.
    m_bDataColumns = m_bDataColumnsBuilt = false;
    int p = 0;
    std::vector<CHeaderColumn> planned;
    // The key is made from the loop index k, not from the value that a restricted type maps it to.
    // Without a registry the image index is -1.
    auto headerImage = [&](CTI_CFG_DATA_TYPE valueType, long k) {
        const CTI_CFG_DATA_TYPE key = GetValueDataType(0, valueType, k, 0);
        return registry ? registry->GetImageIndex(static_cast<EImageList>(m_imageListId), types, key, 0, 0) : -1;
    };
    for (int index = 0; index < m_columns.GetSize(); ++index) {
        CColumn& col = *m_columns.GetColumn(index);
        const CDataInfo* info = GetDataInfo(col.m_dataInfo);
        const CTI_CFG_ID item = info ? info->m_item : 0;
        // 255 if there is no Udbh or the column has no item; t, r and b are then null.
        const CTI_CFG_DATA_TYPE vt = udbh && item ? udbh->GetValueDataType(item) : 255;
        CPbxDataType* t = types && vt != 255 ? types->Find(item, vt) : nullptr;
        CPbxRestrictDataType* r = dynamic_cast<CPbxRestrictDataType*>(t);
        // The base type writes the captions; r is set only when the value type itself is
        // restricted.
        CPbxDataType* b = t && types ? types->Find(t->GetBaseType()) : nullptr;
        CString caption;
        if (col.IsCheckBox()) {
            col.m_checkImages = &m_stateImages;
            GetColumnCaption(index, caption);
            PlanTextColumn(planned, col, caption);
            col.m_first = p++;
            col.SetListColumnCount(1);
        } else if (col.m_drawKind == DrawKindCheckMatrix) {
            m_bDataColumns = true;
            if (!b) {
                // p does not move here, so the next column takes the free position.
                col.SetListColumnCount(0);
                continue;
            }
            m_bDataColumnsBuilt = true;
            col.m_checkImages = &m_stateImages;
            col.m_first = p;
            const int n = r ? r->GetIndexCount(types) : b->GetCount(types);
            for (int k = 0; k < n; ++k) {
                // A restricted type counts its permitted values. If it maps the indexes 0, 1 and 2
                // to 2, 5 and 7, three list columns arise with the captions of 2, 5 and 7.
                // Otherwise value and index are the same.
                const long v = r ? r->IndexToValue(types, k) : k;
                b->Format(types, caption, v, false);
                PlanImageColumn(planned, col, caption, headerImage(vt, k));
                ++p;
            }
            col.SetListColumnCount(n);
        } else if (col.m_drawKind == DrawKindPerValue) {
            m_bDataColumns = true;
            // A column type known to the Udbh takes precedence over bound items and over the value
            // type.
            const CTI_CFG_DATA_TYPE ct = udbh && item ? udbh->GetColumnDataType(item) : 255;
            CPbxDataType* columnType = types && ct != 255 ? types->Find(item, ct) : nullptr;
            if (columnType) {
                m_bDataColumnsBuilt = true;
                col.m_first = p;
                const int n = columnType->GetCount(types);
                for (int k = 0; k < n; ++k) {
                    columnType->Format(types, caption, k, false);
                    PlanTextColumn(planned, col, caption);
                    ++p;
                }
                col.SetListColumnCount(n);
                col.m_valueSource = 2;
            } else if (!r && col.m_valueSource == 3) {
                // Needs at least two bound items, each with a known value type. The loop stops at
                // the first unknown one, and the column then gets no list columns.
                bool typed = col.m_boundItems.GetSize() >= 2;
                for (int j = 0; typed && j < col.m_boundItems.GetSize(); ++j)
                    typed = udbh && udbh->GetValueDataType(col.m_boundItems[j]) != 255;
                if (!typed) {
                    col.SetListColumnCount(0);
                    continue;
                }
                // The first bound item alone supplies the captions. The Udbh can't be null here,
                // as typed would be false without it.
                const CTI_CFG_DATA_TYPE firstType = udbh->GetValueDataType(col.m_boundItems[0]);
                CPbxDataType* t0 = types ? types->Find(col.m_boundItems[0], firstType) : nullptr;
                CPbxDataType* b0 = t0 ? types->Find(t0->GetBaseType()) : nullptr;
                m_bDataColumnsBuilt = true;
                col.m_first = p;
                // Counted apart from k because values without a caption are skipped. If value 2 of
                // 0 to 4 has none, count is 4 and the third list column stands for value 3.
                int count = 0;
                for (int k = 0; t0 && b0 && k < t0->GetCount(types); ++k) {
                    if (!b0->Format(types, caption, k, false))
                        continue;
                    PlanImageColumn(planned, col, caption, headerImage(vt, k));
                    ++p;
                    ++count;
                }
                // && binds before ||: either the fundamental type lies in 0xF0 to 0xF2, or the
                // base type is not itself restricted.
                col.SetListColumnCount(count);
            } else if (b && t && (t->GetFundamentalType(types) >= 0xF0 && t->GetFundamentalType(types) <= 0xF2 ||
                                  !dynamic_cast<CPbxRestrictDataType*>(b))) {
                m_bDataColumnsBuilt = true;
                col.m_first = p;
                const int n = b->GetCount(types);
                for (int k = 0; k < n; ++k) {
                    b->Format(types, caption, k, false);
                    PlanTextColumn(planned, col, caption);
                    ++p;
                }
                col.SetListColumnCount(n);
                // Only an unset source is changed; a restricted type with source 3 also gets here
                // and keeps it.
                if (col.m_valueSource == 0)
                    col.m_valueSource = 1;
            } else {
                col.SetListColumnCount(0);
            }
        } else {
            GetColumnCaption(index, caption);
            PlanTextColumn(planned, col, caption);
            col.m_first = p++;
            col.SetListColumnCount(1);
        }
    }
    ShowHeaderColumns(planned);
    return true;
}

void CStdListCtrlInterface::SetColumnImageLists()
{
    CListCtrl* list = GetListWnd();
    for (int index = 0; index < m_columns.GetSize(); ++index) {
        CColumn& col = *m_columns.GetColumn(index);
        // -1 marks a column without images.
        if (col.m_imageListId == -1)
            continue;
        col.m_images = GetImageListOf(col.m_imageListId);
        // The list has a single small image list, so the first column that has one supplies it;
        // later columns just keep their own pointer in m_images.
        if (col.m_images && list && list->GetSafeHwnd() && !list->GetImageList(LVSIL_SMALL))
            list->SetImageList(col.m_images, LVSIL_SMALL);
    }
}

// --- Data-info entries and lookups ----------------------------------------------------

int CStdListCtrlInterface::FindDataInfo(CTI_CFG_ID item)
{
    for (size_t i = 0; i < m_dataInfos.size(); ++i)
        if (m_dataInfos[i].m_item == item)
            return static_cast<int>(i);
    return -1;
}

// Columns without a data-info entry are skipped. FindColumnOfItemEntry gives up at the first of
// them: with entries for A, none and B, a search for B gives 2 here and -1 there.
int CStdListCtrlInterface::FindColumnOfItem(CTI_CFG_ID item)
{
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        const CDataInfo* info = GetDataInfo(m_columns.GetColumn(i)->m_dataInfo);
        if (info && info->m_item == item)
            return i;
    }
    return -1;
}

int CStdListCtrlInterface::FindColumnOfItemEntry(CTI_CFG_ID item)
{
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        const CDataInfo* info = GetDataInfo(m_columns.GetColumn(i)->m_dataInfo);
        if (!info)
            return -1;
        if (info->m_item == item)
            return i;
    }
    return -1;
}

int CStdListCtrlInterface::FindColumnOfTypeEntry(CTI_CFG_DATA_TYPE type)
{
    for (int i = 0; i < m_columns.GetSize(); ++i) {
        const CDataInfo* info = GetDataInfo(m_columns.GetColumn(i)->m_dataInfo);
        if (!info)
            return -1;
        // Item 0 is required, so a column bound to an item does not match even if its type is the
        // same.
        if (info->m_item == 0 && info->m_dataType == type)
            return i;
    }
    return -1;
}

// Several columns can share an entry; the first of them decides.
int CStdListCtrlInterface::GetFirstListColumnOfEntry(int dataInfo)
{
    for (int i = 0; i < m_columns.GetSize(); ++i)
        if (m_columns.GetColumn(i)->m_dataInfo == dataInfo)
            return m_columns.GetColumn(i)->m_first;
    return -1;
}

// Position within the column's run: with m_first 3, list column 5 gives 2. -1 if no column covers
// the position.
int CStdListCtrlInterface::GetSubColumn(int listColumn)
{
    CColumn* col = GetDisplayColumn(listColumn);
    return col ? listColumn - col->m_first : -1;
}

void CStdListCtrlInterface::AddRow(const CRow& row)
{
    // The row is stored before the list learns the new count, so it is there when the list asks
    // for it. The flag avoids a repaint of the whole list for each added row.
    m_rows.push_back(row);
    if (CListCtrl* list = GetListWnd())
        if (list->GetSafeHwnd())
            list->SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
}

// Copies the row out; on false the caller's row is unchanged.
bool CStdListCtrlInterface::GetRow(int index, CRow& row)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return false;
    row = m_rows[index];
    return true;
}

void CStdListCtrlInterface::SetRowSource(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column)
{
    m_rowSourceItem = item;
    m_rowSourceType = type;
    m_rowSourceRow = row;
    m_rowSourceColumn = column;
}

// Returns 0 when the flag is not set or there is no parent, otherwise the parent's answer. The
// parent gets the flags and the handle of the window being left.
LRESULT CStdListCtrlInterface::ForwardCtrlTab(UINT flags)
{
    if (!(flags & kCtrlTabFlag))
        return 0;
    CWnd* wnd = GetWnd();
    CWnd* parent = wnd ? wnd->GetParent() : nullptr;
    return parent ? parent->SendMessage(kPaneFocusLeave, flags, reinterpret_cast<LPARAM>(wnd->GetSafeHwnd())) : 0;
}

// Returns the window itself as a view, and null when the list is not a CListView, such as a plain
// list control.
CView* CStdListCtrlInterface::GetViewDocument()
{
    return dynamic_cast<CListView*>(GetWnd());
}
