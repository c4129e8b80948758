/*
 * Checks a typed password and its confirmation, writes the password into a configuration cell, and
 * resets an extension to the default password. The form is checked before the two texts are
 * compared, so a malformed pair gets the length text even when both are equal.
 */
#include "PasswordRules.h"
#include <cctype>
#include <cstring>

namespace PasswordRules {

bool IsWellFormed(const CString& password)
{
    if (password.GetLength() != kLength)
        return false;
    // Without the cast, a character above 127 could reach isdigit as a negative value, which is
    // undefined.
    for (int i = 0; i < password.GetLength(); ++i)
        if (!isdigit(static_cast<unsigned char>(password[i])))
            return false;
    return true;
}

UINT Apply(IScreenCells& cells, CTI_CFG_ID item, int row, int column, CString& password, CString& confirmation)
{
    if (!IsWellFormed(password)) {
        Wipe(password);
        Wipe(confirmation);
        return TextWrongLength;
    }
    if (password != confirmation)
        return TextMismatch;
    cells.SetText(item, row, column, password);
    return 0;
}

void Wipe(CString& text)
{
    int length = text.GetLength();
    if (length > 0) {
        // Through a volatile pointer: the compiler may not drop stores to memory
        // that is released right after.
        volatile char* characters = text.GetBuffer(length);
        for (int i = 0; i < length; ++i)
            characters[i] = 0;
        text.ReleaseBuffer(0);
    }
    text.Empty();
}

CString GetDefaultExtensionPassword()
{
    CString password;
    // Without an application object the password stays empty, fails the check below and gives way
    // to the delivered one.
    if (CWinApp* app = AfxGetApp())
        password = app->GetProfileString(kSettingSection, kSettingDefaultExtensionPassword, kDeliveredExtensionPassword);
    return IsWellFormed(password) ? password : CString(kDeliveredExtensionPassword);
}

bool ResetExtensionPassword(IScreenCells& cells, int extension)
{
    CString password = GetDefaultExtensionPassword();
    bool written = cells.SetText(ItemExtensionPassword, extension, 0, password);
    // The local copy is overwritten whether or not the cell took the password.
    Wipe(password);
    return written;
}

}  // namespace PasswordRules
