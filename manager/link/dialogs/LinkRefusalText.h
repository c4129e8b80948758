// The message the user sees when the link refuses something: a log-in
// (WM_LINK_LOGIN_REFUSED), a log-out (WM_LINK_LOGOUT_REFUSED) or the wait for the
// telephone system's call (WM_LINK_CALL_REFUSED). Each answer names a language text
// and the message-box type it is shown with; text 0 means nothing is shown.
#pragma once
#include <windows.h>

struct CLinkRefusalMessage {
    UINT textId;   // 0: no message
    UINT boxType;  // MB_ICONINFORMATION or MB_OK
};

// The argument of a refusal that came without one (the connection closed during the
// log-in): taken as a refusal of unknown cause.
const int NoRefusalArgument = -1;

// reason: the reason byte of WM_LINK_LOGIN_REFUSED; argument: the server's argument
// byte that comes with reason 13 (the channel refused), else NoRefusalArgument.
CLinkRefusalMessage LoginRefusalMessage(int reason, int argument = NoRefusalArgument);
// reason: the server's reason byte of WM_LINK_CALL_REFUSED (CALL_WAIT_NACK).
CLinkRefusalMessage CallRefusalMessage(int reason);
CLinkRefusalMessage LogoutRefusalMessage();

// The text id alone, for callers that choose the box themselves.
inline UINT LinkRefusalText(int reason, int argument = NoRefusalArgument) {
    return LoginRefusalMessage(reason, argument).textId;
}
