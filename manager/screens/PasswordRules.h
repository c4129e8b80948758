// The checks of the password dialogs (programming, night-activation, extension and
// remote-administration passwords: five digits each) and the extension reset.
// What a dialog takes is never logged, traced or put into a message; its copies are
// overwritten when the dialog closes (Wipe).
#pragma once
#include "ScreenCells.h"

namespace PasswordRules {

constexpr int kLength = 5;
enum : UINT { TextWrongLength = 63188, TextMismatch = 21 };
enum : CTI_CFG_ID { ItemExtensionPassword = 53, ItemRemotePassword = 91 };

// The setting that holds the password an extension reset writes, in the
// application's profile; a missing or malformed value gives the delivered one.
constexpr const char* kSettingSection = "Settings";
constexpr const char* kSettingDefaultExtensionPassword = "DefaultExtensionPassword";
constexpr const char* kDeliveredExtensionPassword = "73914";

bool IsWellFormed(const CString& password);

// OK of a dialog: 0 when the password was written into the cell; otherwise the text
// to show. A wrong length (or a character other than a digit) empties both texts; a
// mismatch leaves them and writes nothing.
UINT Apply(IScreenCells& cells, CTI_CFG_ID item, int row, int column, CString& password, CString& confirmation);

// Overwrites a text's characters before it is emptied.
void Wipe(CString& text);

CString GetDefaultExtensionPassword();
// Writes the default password into the extension's cell of item 53.
bool ResetExtensionPassword(IScreenCells& cells, int extension);

}  // namespace PasswordRules
