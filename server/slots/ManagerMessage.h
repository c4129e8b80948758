// A message from a manager connection to the channel manager: [slot, payload...]
// plus the connection it came from, so that an answer meant for one manager of a
// shared slot reaches that manager only. The receiver deletes it as a CByteArray.
#pragma once
#include <afx.h>

class CManagerMessage : public CByteArray {
public:
    UINT m_connectionId = 0;  // 0: no particular connection (the server's own messages)
};

// The connection a message came from, 0 for a plain CByteArray.
inline UINT GetMessageConnection(const CByteArray* message)
{
    const CManagerMessage* m = dynamic_cast<const CManagerMessage*>(message);
    return m ? m->m_connectionId : 0;
}
