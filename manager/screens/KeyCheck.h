// The check of a telephone's keys before the configuration is written: every key
// whose service code needs a first parameter has one, and a second parameter is
// empty only where the first one allows it.
#pragma once
#include "ScreenCells.h"

namespace KeyCheck {

enum : CTI_CFG_ID { ItemParameterTypes = 26, ItemServiceCode = 27, ItemFirstParameter = 28, ItemSecondParameter = 29 };
// The service codes' names: the type the keys' labels and the form's service-code list
// show (item 27 holds the codes as plain numbers).
constexpr CTI_CFG_DATA_TYPE kServiceCodeNameType = 68;
enum : UINT { TextFirstParameterMissing = 195, TextSecondParameterMissing = 63148, TextSecondTimedReminder = 193 };

// The highest key number of an extension (the second expansion module's last key).
constexpr int kLastKeyNumber = 50;

// Before a service code is stored on a key: an extension may hold one timed reminder
// (list positions 32 to 35). Answers 0, or text 193 when another key has one.
UINT CheckServiceCodeChoice(IScreenCells& cells, int extension, int key, long listPosition);
// After a service code was stored: the key's parameters start empty. Not called for
// a refused code, whose key keeps its parameters.
void ResetKeyParameters(IScreenCells& cells, int extension, int key);

struct Result {
    UINT textId = 0;     // 0 when every key passes
    int keyPosition = 0; // the refusing key's position on its module, from 1
};

// Checks the keys of the shown module: keyCount keys from the module's first key
// number (expansion 0 the telephone, 1 and 2 the modules).
Result CheckKeys(IScreenCells& cells, int extension, int expansion, int keyCount);

// The message of a result: the language text is a printf format with one %d; it is
// filled without handing the text to printf, so a stray directive in a translation
// prints as it stands.
CString FormatKeyText(const CString& format, int keyPosition);

}  // namespace KeyCheck
