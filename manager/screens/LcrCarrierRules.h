// What the carrier list of an LCR tab keeps consistent with the rules: the carriers'
// colours, the rules of carriers that lose their number, and the dial strings before
// a write.
#pragma once
#include <vector>
#include "LcrRuleStore.h"

namespace LcrCarrierRules {

enum : UINT { TextClearQuestion = 160, TextNumberTaken = 107 };

// The colour the carrier's intervals are drawn in; black (0) from carrier 10 on.
COLORREF CarrierColour(int carrier);
// Clears every rule of the carriers.
void ClearCarrierRules(CLcrRuleStore& store, const std::vector<int>& carriers);
// Before a write: every rule's dial string composed afresh where it differs, and the
// rules of carriers without number cleared.
void MaintainBeforeWrite(IScreenCells& cells, CLcrRuleStore& store);

}  // namespace LcrCarrierRules
