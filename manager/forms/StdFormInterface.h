// The form-binding interface of every form (entry form views, dialogs, form lists): it
// owns the form's control records and read requests, and drives the form through its
// life: activation gets the control table and asks the cache for the items, the hosts
// then create or subclass the control windows, fill and load them; edits are saved to
// the cache and commands of bound controls run; deactivation releases everything.
#pragma once
#include "ImportExportRows.h"
#include "PbxCfgItemInfo.h"
#include "StdBindableInterface.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormInterfaceCallbackData.h"
#include "StdFormInterfaceControlArray.h"

class CStdFormInterface : public virtual CStdBindableInterface {
public:
    typedef CStdFormInterfaceControl Control;

    CStdFormInterface();
    virtual ~CStdFormInterface();

    virtual CStdFormInterfaceControlArray* GetControls() { return m_controls; }

    // The check of a bound edit's text as it is typed (the value exchange's rules).
    virtual bool CheckEditText(Control* record, CWnd* edit);

    void SetCallback(CStdFormInterfaceCallback* callback, CStdFormInterfaceCallbackData* cookie)
    {
        m_callback = callback;
        m_cookie = cookie;
    }
    // Appends a copy of the record; with reset the record is made ready for the next one.
    int AddControl(Control& record, bool reset = true);

    bool AreCommandsEnabled() const { return m_commandsEnabled; }
    void EnableCommands(bool enable) { m_commandsEnabled = enable; }

protected:
    CMsgUsrIPbxIImportRowArray m_importRows;
    CStdFormInterfaceControlArray* m_controls;
    bool m_commandsEnabled;
    CStdFormInterfaceCallback* m_callback;
    CStdFormInterfaceCallbackData* m_cookie;
    bool m_active;
    bool m_controlsCreated;
};
