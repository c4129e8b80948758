// The editable list box of a form, bound to a list-valued item through its control
// record: it is filled from the cache and every add, edit, remove and move is stored
// there through the document's value exchange.
#pragma once
#include "StdBaseEditListBox.h"
#include <tolbak/Flags.h>

class CStdFormInterfaceControl;
class CStdDDX;
class CTavrelDoc;
class CStdViewUpdateHint;
class CUdbh;

class CStdEditListBox : public CStdBaseEditListBox {
    DECLARE_DYNCREATE(CStdEditListBox)
public:
    enum EButton { EButtonAdd = 0, EButtonRemove = 1, EButtonUp = 2, EButtonDown = 3 };

    CStdEditListBox();
    virtual ~CStdEditListBox();

    void SetControlRecord(CStdFormInterfaceControl* record) { m_record = record; }
    CStdFormInterfaceControl* GetControlRecord() const { return m_record; }
    // Shows the listed buttons of the caption strip and hides the others.
    void ShowButtons(const CFlags<EButton>& buttons);
    // Refills the box from the bound item.
    void LoadFromCache(CTavrelDoc* document);

protected:
    // The exchange of the form's document that holds the box (null in any other
    // parent) and the broadcast of a change; a test gives its own.
    virtual CStdDDX* GetExchange();
    virtual CUdbh* GetCache();
    virtual void BroadcastChange(CStdViewUpdateHint& hint);

    void PreSubclassWindow() override;
    void OnEditStarted() override;
    void EndEdit(bool cancelled) override;
    void OnMoveUp() override;
    void OnMoveDown() override;
    afx_msg LRESULT OnDeferredSave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    void LoadFrom(CStdDDX* exchange, CUdbh* cache);
    void BroadcastItem();
    void Move(int from, int to);

    CStdFormInterfaceControl* m_record;
};
