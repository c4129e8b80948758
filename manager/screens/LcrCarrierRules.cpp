/*
 * Carries changes of the carrier list over to the rules. The carriers' numbers are read from the
 * cells, while finding, composing and clearing rules is left to the store, whose cached counts
 * ClearRule keeps in step.
 */
#include "LcrCarrierRules.h"

typedef CLcrRuleStore S;

namespace LcrCarrierRules {

COLORREF CarrierColour(int carrier)
{
    static const COLORREF colours[] = {
        RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255),
        RGB(255, 0, 255), RGB(155, 0, 0),   RGB(0, 155, 0), RGB(0, 0, 155),   RGB(155, 155, 0),
    };
    return carrier >= 0 && carrier < static_cast<int>(sizeof(colours) / sizeof(colours[0])) ? colours[carrier] : 0;
}

void ClearCarrierRules(CLcrRuleStore& store, const std::vector<int>& carriers)
{
    // The store returns the rule numbers as a list of their own, so clearing a rule does not
    // disturb the loop.
    for (int carrier : carriers)
        for (int rule : store.GetCarrierRules(carrier))
            store.ClearRule(rule);
}

void MaintainBeforeWrite(IScreenCells& cells, CLcrRuleStore& store)
{
    for (int destination = 0; destination < cells.GetTypeCount(S::TypeDestinations); ++destination)
        for (int rule : store.GetDestinationRules(destination)) {
            CString stored;
            cells.GetText(S::ItemRuleDialString, rule, 0, stored);
            CString composed = store.ComposeDialString(destination, store.GetRuleCarrier(rule));
            // A carrier without a number composes an empty text, so its rules lose their dial
            // string here before they are cleared below.
            if (composed != stored)
                cells.SetText(S::ItemRuleDialString, rule, 0, composed);
        }
    std::vector<int> withoutNumber;
    for (int carrier = 0; carrier < cells.GetTypeCount(S::TypeCarriers); ++carrier) {
        CString number;
        // A number that cannot be read does not count as empty, and that carrier keeps its rules.
        if (cells.GetText(S::ItemCarrierNumber, carrier, 0, number) && number.IsEmpty())
            withoutNumber.push_back(carrier);
    }
    ClearCarrierRules(store, withoutNumber);
}

}  // namespace LcrCarrierRules
