// The cookie a form hands back to its callback: the view that owns the form. The view
// registry makes one per form it creates.
#pragma once
#include "PbxViewIds.h"

class CStdFormInterfaceCallbackData {
public:
    explicit CStdFormInterfaceCallbackData(_PbxViewInfo::EView view = _PbxViewInfo::EViewNone) : m_view(view) {}
    virtual ~CStdFormInterfaceCallbackData() {}
    _PbxViewInfo::EView m_view;
};
