// IConnectionDialogHost: what the connection dialogs need of the application. The
// application object implements it; the dialogs reach nothing else of the shell.
#pragma once
#include <afx.h>

class CLdbh;

class IConnectionDialogHost {
public:
    virtual ~IConnectionDialogHost() {}

    // The language object: every caption, label and message text comes from it.
    virtual CLdbh& GetLdbh() = 0;

    // Password dialog.
    // A copy of the password given on the command line ("/P:"); empty when none.
    virtual CString GetStartPassword() = 0;
    // Whether the command line asked for an automatic log-in ("/C:YES"). The flag is
    // cleared by the call, so that only the first log-in confirms itself.
    virtual bool TakeAutoLogin() = 0;
    virtual void SetDemoMode(bool demo) = 0;
    // Binds the cache to the real link or to the demonstration system and starts the
    // log-in; whether the request was posted. The password is not kept by the caller.
    virtual bool LogIn(const CString& password, bool demo) = 0;

    // Server-wait dialog.
    // 0 offline, 1 waiting for the call, 2 connected, 3 logged in.
    virtual int GetLinkState() = 0;
    // Switches the cache into or out of server mode (state 1 or 0, and the link told).
    virtual void SetServerMode(bool on) = 0;

    // Server-address dialog: asks the real link thread to open the channel on the
    // connection it holds. It logs in only when a log-in was asked for.
    virtual void OpenChannelOnCurrentConnection() = 0;
};
