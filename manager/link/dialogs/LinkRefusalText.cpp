#include "LinkRefusalText.h"
#include "TextIds.h"

namespace {

const CLinkRefusalMessage kNone = {0, 0};

CLinkRefusalMessage Info(UINT textId) { return CLinkRefusalMessage{textId, MB_ICONINFORMATION}; }
CLinkRefusalMessage Plain(UINT textId) { return CLinkRefusalMessage{textId, MB_OK}; }

// Reason 13: the server refused the channel; its argument byte says why.
CLinkRefusalMessage ChannelRefusal(int argument) {
    switch (argument) {
    case 30:  // the link to the telephone system did not come up, or is closing
        return Plain(IDS_LOGIN_REFUSED_SWITCH_NOT_AVAILABLE);
    case 31:  // the server has as many managers as it takes
        return Plain(IDS_LOGIN_REFUSED_TOO_MANY_APPLICATIONS);
    case 32:  // the telephone system refused the channel
        return Plain(IDS_LOGIN_REFUSED_NO_SWITCH_COMMUNICATION);
    default:  // no argument (the connection closed) or one the manager does not know
        return Info(IDS_LOGIN_REFUSED_SERVER_NOT_INITIALISED);
    }
}

}  // namespace

CLinkRefusalMessage LoginRefusalMessage(int reason, int argument) {
    switch (reason) {
    case 1:  // the telephone system refused the password
        return Info(IDS_PASSWORD_INCORRECT);
    case 2:  // already in administration mode, or the server's first slot is taken
        return Info(IDS_LOGIN_REFUSED_ADMIN_MODE);
    case 13:
        return ChannelRefusal(argument);
    case 14:  // no connection to the server could be made
        return Info(IDS_LOGIN_REFUSED_NO_SERVER);
    case 16:  // version mismatch: the telephone system needs a newer manager
        return Info(IDS_LOGIN_REFUSED_MANAGER_TOO_OLD);
    case 17:
        return Info(IDS_LOGIN_REFUSED_MANAGER_INCOMPATIBLE);
    case 18:  // the manager is newer than the telephone system supports
        return Info(IDS_LOGIN_REFUSED_MANAGER_TOO_NEW);
    default:
        break;
    }
    // 0 and 3 to 12: the telephone system's other reasons, a failed log-in.
    if (reason == 0 || (reason >= 3 && reason <= 12))
        return Info(IDS_LOGIN_REFUSED_FAILED);
    return kNone;  // 15 and above 18 are shown nothing
}

CLinkRefusalMessage CallRefusalMessage(int reason) {
    switch (reason) {
    case 0:  // the ISDN link did not come up
        return Info(IDS_CALL_REFUSED_LINK_FAILED);
    case 1:
        return Info(IDS_CALL_REFUSED_CHANNEL_IN_USE);
    case 2:  // channels are open, or another link request is under way
        return Info(IDS_CALL_REFUSED_NOT_NOW);
    case 3:  // the server has no ISDN driver
        return Info(IDS_CALL_REFUSED_NO_CAPI);
    default:
        return kNone;
    }
}

CLinkRefusalMessage LogoutRefusalMessage() { return Info(IDS_LOGOUT_REFUSED); }
