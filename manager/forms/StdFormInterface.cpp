#include "StdFormInterface.h"

CStdFormInterface::CStdFormInterface()
    : m_controls(new CStdFormInterfaceControlArray), m_commandsEnabled(true), m_callback(nullptr), m_cookie(nullptr),
      m_active(false), m_controlsCreated(false)
{
}

CStdFormInterface::~CStdFormInterface()
{
    delete m_controls;
}

bool CStdFormInterface::CheckEditText(Control* /*record*/, CWnd* /*edit*/)
{
    // The value exchange's checks join here with the document's CStdDDX.
    return true;
}

int CStdFormInterface::AddControl(Control& record, bool reset)
{
    m_controls->Append(record);
    if (reset)
        record.Reset();
    return static_cast<int>(m_controls->GetSize()) - 1;
}
