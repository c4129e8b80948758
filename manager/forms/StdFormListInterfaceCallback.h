// The supplier of a form list's columns and rows: the view registry, by the view the
// cookie names.
#pragma once
#include "PbxViewIds.h"
#include <afx.h>

class CMsgUsrIPbxIImportRowArray;
class CStdFormInterfaceControl;
class CStdFormListInterface;

// The cookie a list hands back to its callback: the view whose tables apply. The list
// owns it.
class CStdFormListInterfaceCallbackData {
public:
    explicit CStdFormListInterfaceCallbackData(_PbxViewInfo::EView view = _PbxViewInfo::EViewNone) : m_view(view) {}
    virtual ~CStdFormListInterfaceCallbackData() {}
    _PbxViewInfo::EView m_view;
};

class CStdFormListInterfaceCallback {
public:
    virtual ~CStdFormListInterfaceCallback() {}
    // Fills the columns and the records bound to them; false when the view has none.
    virtual bool BuildColumns(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface* list) = 0;
    virtual void OnColumnsBuilt(CStdFormListInterfaceCallbackData* /*cookie*/, CStdFormListInterface* /*list*/) {}
    virtual void OnControlCreated(CStdFormListInterfaceCallbackData* /*cookie*/, CStdFormListInterface* /*list*/,
                                  CWnd* /*window*/, CStdFormInterfaceControl* /*record*/) {}
    virtual void GetImportRows(CStdFormListInterfaceCallbackData* cookie, CStdFormListInterface* list,
                               CMsgUsrIPbxIImportRowArray& rows) = 0;
    // The row count of a list that counts its rows itself; -1 lets the list count them.
    virtual int RefreshRows(CStdFormListInterfaceCallbackData* /*cookie*/, CStdFormListInterface* /*list*/) { return -1; }
    virtual bool CanSaveControl(CStdFormListInterfaceCallbackData* /*cookie*/, CStdFormListInterface* /*list*/,
                                CStdFormInterfaceControl* /*record*/)
    {
        return true;
    }
};
