// The general timers list labels the flash-time values (data type 30) by the
// milliseconds the telephone system reports for each in item 187.
#pragma once
#include <afx.h>

namespace FlashTimeLabels {

// The language text of a millisecond text of item 187 ("750" -> "750 ms"); 0 when
// the number has no label of its own and the data type's text stays.
UINT GetTextId(const CString& milliseconds);

}  // namespace FlashTimeLabels
