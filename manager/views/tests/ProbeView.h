// A view of the tests that records what the hint dispatch does with it.
#pragma once
#include "StdViewInterface.h"
#include <string>
#include <vector>

class CProbeView : public CView, public CStdViewInterface {
    DECLARE_DYNCREATE(CProbeView)
public:
    CProbeView() {}

    bool IsActive() override { return m_active; }
    bool CanWrite() override
    {
        Log("CanWrite");
        return m_canWrite;
    }
    bool IsCheckPending() override
    {
        Log("IsCheckPending");
        return m_pendingCheck;
    }
    void OnViewActivated(CView*, LPARAM, CObject*) override
    {
        Log("activated");
        m_active = true;
    }
    void OnViewDeactivated(CView*, LPARAM, CObject*) override
    {
        Log("deactivated");
        m_active = false;
    }
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override
    {
        Log("notice");
        CStdViewInterface::OnPbxNotification(kind, notice, wParam, lParam);
    }
    // Value hints that arrive before the controls exist wait in the queue, as a form's do.
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override
    {
        CStdViewInterface::OnUpdate(sender, code, hint);
        CStdViewUpdateHint* update = DYNAMIC_DOWNCAST(CStdViewUpdateHint, hint);
        if (update && update->HasType(CStdViewUpdateHint::hintValueChanged)) {
            Log("value " + std::to_string(update->m_items.GetSize() ? update->m_items.ElementAt(0)->m_item : 0));
            if (m_requeueValues)
                QueuePendingUpdate(CStdViewUpdate(sender, code, hint));
        }
    }
    using CStdViewInterface::GetDocument;

    // One log for every probe, in the order things happened.
    void Log(const std::string& what) { s_log.push_back(m_name + ":" + what); }
    static std::vector<std::string> s_log;

    std::string m_name;
    bool m_active = false;
    bool m_canWrite = true;
    bool m_pendingCheck = false;
    bool m_requeueValues = false;

protected:
    void OnDraw(CDC*) override {}
};
