// The CAPI 2.0 entry points of the stand-in driver. Each one hands its call to
// the process's one controller.
#include "StandInController.h"
#include "CapiEntryPoints.h"
#include <string.h>

extern "C" {

DWORD WINAPI CAPI_REGISTER(DWORD messageBufferSize, DWORD maxLogicalConnections, DWORD maxBDataBlocks,
                           DWORD maxBDataLength, DWORD* applicationId)
{
    return CStandInController::Get().Register(messageBufferSize, maxLogicalConnections, maxBDataBlocks,
                                              maxBDataLength, applicationId);
}

DWORD WINAPI CAPI_RELEASE(DWORD applicationId) { return CStandInController::Get().Release(applicationId); }

DWORD WINAPI CAPI_PUT_MESSAGE(DWORD applicationId, LPVOID message)
{
    // No buffer size comes with the call, so the total length in the message's own header tells
    // the controller how far to read.
    return CStandInController::Get().PutMessage(applicationId, static_cast<const uint8_t*>(message));
}

DWORD WINAPI CAPI_GET_MESSAGE(DWORD applicationId, LPVOID* message)
{
    return CStandInController::Get().GetMessage(applicationId, message);
}

DWORD WINAPI CAPI_WAIT_FOR_SIGNAL(DWORD applicationId) { return CStandInController::Get().WaitForSignal(applicationId); }

DWORD WINAPI CAPI_GET_MANUFACTURER(LPSTR buffer)
{
    // strncpy fills the rest of the 64 octets with zeros, so the caller's buffer needs room for
    // all of them, not just for the text.
    if (buffer)
        strncpy(buffer, "ISDN line stand-in", CAPI_MANUFACTURER_SIZE);
    return 0;
}

DWORD WINAPI CAPI_GET_VERSION(DWORD* capiMajor, DWORD* capiMinor, DWORD* manufacturerMajor, DWORD* manufacturerMinor)
{
    // Each output is optional and a null pointer is skipped. The values report CAPI 2.0 and
    // manufacturer version 1.0.
    DWORD* fields[] = {capiMajor, capiMinor, manufacturerMajor, manufacturerMinor};
    const DWORD values[] = {2, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        if (fields[i])
            *fields[i] = values[i];
    return 0;
}

DWORD WINAPI CAPI_GET_SERIAL_NUMBER(LPSTR buffer)
{
    // Seven digits and the terminating zero fill the 8 octets exactly; a longer text would be left
    // without its terminator.
    if (buffer)
        strncpy(buffer, "0000001", CAPI_SERIAL_SIZE);
    return 0;
}

// 0 means installed; the answer neither creates the controller nor takes its lock.
DWORD WINAPI CAPI_INSTALLED(void) { return 0; }

DWORD WINAPI CAPI_GET_PROFILE(LPVOID buffer, DWORD controller)
{
    return CStandInController::Get().GetProfile(static_cast<uint8_t*>(buffer), controller);
}

}  // extern "C"
