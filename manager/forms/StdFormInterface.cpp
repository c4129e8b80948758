#include "StdFormInterface.h"
#include "StdDDX.h"
#include "TavrelDoc.h"

CStdFormInterface::CStdFormInterface()
    : m_controls(new CStdFormInterfaceControlArray), m_commandsEnabled(true), m_callback(nullptr), m_cookie(nullptr),
      m_active(false), m_controlsCreated(false)
{
}

CStdFormInterface::~CStdFormInterface()
{
    delete m_controls;
}

bool CStdFormInterface::CheckEditText(Control* record, CWnd* edit)
{
    CTavrelDoc* document = GetTavrelDoc();
    CStdDDX* exchange = document != nullptr ? document->GetStdDDX() : nullptr;
    return exchange == nullptr || record == nullptr || exchange->CheckEditText(record, edit);
}

int CStdFormInterface::AddControl(Control& record, bool reset)
{
    m_controls->Append(record);
    if (reset)
        record.Reset();
    return static_cast<int>(m_controls->GetSize()) - 1;
}
