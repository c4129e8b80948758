/*
 * Manages routing rules, the pool of interval texts they share and the destinations of the current
 * table, with the cells as the place where the data lives. A rule is in use while it lists at
 * least one interval, and it lists intervals by their slot number in the pool. A new interval is
 * tested for overlap, then either widens the carrier's rules of that day or gets a new rule for
 * each destination. The one cached state is the interval count per rule, from which CreateRule
 * picks a free rule, so code that writes interval lists must update it.
 */
#include "LcrRuleStore.h"
#include <algorithm>
#include "DialString.h"

CLcrRuleStore::CLcrRuleStore(IScreenCells& cells, IScreenNotices* notices, int currentTable, int versionIndex)
    : m_cells(cells), m_notices(notices), m_table(currentTable), m_versionIndex(versionIndex)
{
    // Every rule starts out counted as free, so CountUsedRules must run before CreateRule;
    // otherwise a rule in use could be overwritten.
    m_ruleIntervalCounts.assign(std::max(0, GetRuleCount()), 0);
}

// Hands the text back so that a caller can show it and return it in one statement. Without a
// notice target the text is still returned.
UINT CLcrRuleStore::Refuse(UINT text)
{
    if (m_notices)
        m_notices->Notify(text);
    return text;
}

bool CLcrRuleStore::GetTableDestinations(std::vector<long>& destinations)
{
    // The caller's old entries are dropped even on failure, and a negative table number counts as
    // a list that cannot be read.
    destinations.clear();
    return m_table >= 0 && m_cells.GetNumbers(ItemTableDestinations, m_table, 0, destinations);
}

long CLcrRuleStore::GetRuleDay(int rule)
{
    long value = -1;
    // The answer is -1 on failure, whatever the call left in the variable.
    return m_cells.GetLong(ItemRuleDay, rule, 0, value) ? value : -1;
}

long CLcrRuleStore::GetRuleDestination(int rule)
{
    long value = -1;
    return m_cells.GetLong(ItemRuleDestination, rule, 0, value) ? value : -1;
}

long CLcrRuleStore::GetRuleCarrier(int rule)
{
    long value = -1;
    return m_cells.GetLong(ItemRuleCarrier, rule, 0, value) ? value : -1;
}

bool CLcrRuleStore::GetRuleIntervals(int rule, std::vector<long>& slots)
{
    slots.clear();
    return m_cells.GetNumbers(ItemRuleIntervals, rule, 0, slots);
}

int CLcrRuleStore::GetRuleCount()
{
    return m_cells.GetTypeCount(TypeRules);
}

// Besides counting, this rebuilds the cached interval counts from the cells, which CreateRule
// relies on.
int CLcrRuleStore::CountUsedRules()
{
    int used = 0;
    m_ruleIntervalCounts.assign(std::max(0, GetRuleCount()), 0);
    for (int rule = 0; rule < static_cast<int>(m_ruleIntervalCounts.size()); ++rule) {
        std::vector<long> slots;
        GetRuleIntervals(rule, slots);
        m_ruleIntervalCounts[rule] = static_cast<int>(slots.size());
        used += slots.empty() ? 0 : 1;
    }
    return used;
}

std::vector<int> CLcrRuleStore::GetDestinationRules(int destination)
{
    std::vector<int> rules;
    for (int rule = 0; rule < GetRuleCount(); ++rule) {
        std::vector<long> slots;
        // A cleared rule still has its old destination and carrier in the cells, so the test for
        // intervals is what keeps it out of the list.
        if (GetRuleIntervals(rule, slots) && !slots.empty() && GetRuleDestination(rule) == destination)
            rules.push_back(rule);
    }
    return rules;
}

std::vector<int> CLcrRuleStore::GetCarrierRules(int carrier)
{
    std::vector<int> rules;
    for (int rule = 0; rule < GetRuleCount(); ++rule) {
        std::vector<long> slots;
        if (GetRuleIntervals(rule, slots) && !slots.empty() && GetRuleCarrier(rule) == carrier)
            rules.push_back(rule);
    }
    return rules;
}

// Fills the first free rule but gives it no intervals, so it still counts as free. The caller must
// store intervals before the next call, or the same rule is handed out again. The answer is -1
// when no rule is free or no dial string can be composed.
int CLcrRuleStore::CreateRule(int weekday, int destination, int carrier)
{
    auto free = std::find_if(m_ruleIntervalCounts.begin(), m_ruleIntervalCounts.end(), [](int n) { return n < 1; });
    if (free == m_ruleIntervalCounts.end())
        return -1;
    int rule = static_cast<int>(free - m_ruleIntervalCounts.begin());
    CString code = GetDestinationCode(destination);
    CString dial = code.IsEmpty() ? CString() : ComposeDialString(destination, carrier);
    // Tested before the first cell is written, so a failure leaves the free rule as it was.
    if (code.IsEmpty() || dial.IsEmpty())
        return -1;
    m_cells.SetLong(ItemRuleDay, rule, 0, weekday);
    m_cells.SetText(ItemRuleCode, rule, 0, code);
    m_cells.SetText(ItemRuleDialString, rule, 0, dial);
    m_cells.SetLong(ItemRuleDestination, rule, 0, destination);
    m_cells.SetLong(ItemRuleCarrier, rule, 0, carrier);
    return rule;
}

void CLcrRuleStore::ClearRule(int rule)
{
    // An empty interval list is what frees the rule; its day, destination, carrier and dial string
    // stay in the cells until CreateRule overwrites them.
    m_cells.SetNumbers(ItemRuleIntervals, rule, 0, {});
    m_cells.SetText(ItemRuleCode, rule, 0, "");
    if (rule >= 0 && rule < static_cast<int>(m_ruleIntervalCounts.size()))
        m_ruleIntervalCounts[rule] = 0;
}

// Replaces the whole list, while SetRuleInterval adds or removes a single slot. An empty list
// given here frees the rule but leaves its code in place.
void CLcrRuleStore::SetRuleIntervals(int rule, const std::vector<long>& slots)
{
    m_cells.SetNumbers(ItemRuleIntervals, rule, 0, slots);
    if (rule >= 0 && rule < static_cast<int>(m_ruleIntervalCounts.size()))
        m_ruleIntervalCounts[rule] = static_cast<int>(slots.size());
}

// Empties the table's list and the fields of its destinations. The rules are not touched, and the
// list is needed to find them, so a caller who wants them cleared does that first.
void CLcrRuleStore::DeleteTableDestinations()
{
    std::vector<long> destinations;
    if (!GetTableDestinations(destinations))
        return;
    for (long destination : destinations) {
        m_cells.SetText(ItemDestinationCode, destination, 0, "");
        m_cells.SetText(ItemDestinationName, destination, 0, "");
    }
    if (!destinations.empty())
        m_cells.SetNumbers(ItemTableDestinations, m_table, 0, {});
}

CString CLcrRuleStore::GetDestinationCode(int destination)
{
    CString code;
    m_cells.GetText(ItemDestinationCode, destination, 0, code);
    return code;
}

bool CLcrRuleStore::GetDestinationKind(int destination, long& kind)
{
    return m_cells.GetLong(ItemDestinationKind, destination, 0, kind);
}

bool CLcrRuleStore::GetPrefixes(CString& national, CString& international, bool announce)
{
    national.Empty();
    international.Empty();
    if (m_cells.GetText(ItemNationalPrefix, 0, 0, national) && national.IsEmpty() && announce)
        Refuse(TextNationalPrefixEmpty);
    // The international prefix is read only when the national one is there, so at most one message
    // appears.
    if (!national.IsEmpty() && m_cells.GetText(ItemInternationalPrefix, 0, 0, international) &&
        international.IsEmpty() && announce)
        Refuse(TextInternationalPrefixEmpty);
    return !national.IsEmpty() && !international.IsEmpty();
}

// An empty answer means that the destination has no code or the carrier no number; CreateRule then
// refuses to make a rule.
CString CLcrRuleStore::ComposeDialString(int destination, int carrier)
{
    CString code = GetDestinationCode(destination), number;
    m_cells.GetText(ItemCarrierNumber, carrier, 0, number);
    if (code.IsEmpty() || number.IsEmpty())
        return CString();
    long structure = -1;
    if (m_versionIndex < 1 || !m_cells.GetLong(ItemStructure, 0, 0, structure))
        return number + code;
    // Order 0 needs the prefixes and says so when one is missing; the other orders
    // place the code as a whole when they are not known.
    CString national, international;
    long kind = -1;
    // With number "555", code "089", kind 1 and prefixes "0" and "00", the code is stripped to
    // "89" and structure 0 dials "055589".
    if (GetPrefixes(national, international, structure == DialString::StructurePrefixCarrierCode) &&
        GetDestinationKind(destination, kind))
        return DialString::Build(structure, kind, number, DialString::StripPrefixes(code, national, international),
                                 national, international);
    // The code goes in unstripped here: "089" and "555" give "089555" for structure 2 and "555089"
    // otherwise.
    return structure == DialString::StructurePrefixCodeCarrier ? code + number : number + code;
}

int CLcrRuleStore::CountIntervals()
{
    int count = 0;
    for (int slot = 0; slot < m_cells.GetTypeCount(TypeSlots); ++slot) {
        CString text;
        if (m_cells.GetText(ItemIntervalSlot, slot, 0, text) && !text.IsEmpty())
            ++count;
    }
    return count;
}

int CLcrRuleStore::FindInterval(const CString& text)
{
    // Every slot: freed slots leave gaps, and an equal text behind a gap is still
    // the one to share.
    for (int slot = 0; slot < m_cells.GetTypeCount(TypeSlots); ++slot) {
        CString stored;
        // Free slots hold an empty text, so without the IsEmpty test a search for an empty text
        // would return one of them.
        if (m_cells.GetText(ItemIntervalSlot, slot, 0, stored) && !stored.IsEmpty() && stored == text)
            return slot;
    }
    return -1;
}

// A slot is free when its text is empty or when no rule lists it. Texts of dropped intervals stay
// in the pool, and this is how their slots come back into use.
int CLcrRuleStore::FindFreeInterval()
{
    for (int slot = 0; slot < m_cells.GetTypeCount(TypeSlots); ++slot) {
        CString stored;
        if (!m_cells.GetText(ItemIntervalSlot, slot, 0, stored))
            continue;
        if (stored.IsEmpty())
            return slot;
        bool listed = false;
        for (int rule = 0; rule < GetRuleCount() && !listed; ++rule) {
            std::vector<long> slots;
            // A rule whose list cannot be read counts as using the slot, so the slot is not given
            // away while that is unknown.
            listed = !GetRuleIntervals(rule, slots) || std::count(slots.begin(), slots.end(), slot) > 0;
        }
        if (!listed)
            return slot;
    }
    return -1;
}

// An equal text is shared before a free slot is taken. A new slot must be listed by a rule before
// the next text is added, since until then FindFreeInterval still sees it as free. On -1 the
// message has already been shown, so callers just return the text id.
int CLcrRuleStore::AddIntervalToPool(const CString& text)
{
    int slot = FindInterval(text);
    if (slot < 0)
        slot = FindFreeInterval();
    if (slot < 0) {
        Refuse(TextPoolFull);
        return -1;
    }
    m_cells.SetText(ItemIntervalSlot, slot, 0, text);
    return slot;
}

void CLcrRuleStore::SetRuleInterval(int rule, int slot, bool add)
{
    std::vector<long> slots;
    if (!GetRuleIntervals(rule, slots))
        return;
    if (add) {
        slots.push_back(slot);
    } else {
        // Just the first matching entry is removed, and a slot that is not listed leaves the list
        // as it was.
        auto found = std::find(slots.begin(), slots.end(), slot);
        if (found != slots.end())
            slots.erase(found);
    }
    m_cells.SetNumbers(ItemRuleIntervals, rule, 0, slots);
    // A rule without intervals is free, so its code is emptied as in ClearRule. Callers that swap
    // intervals must therefore add the new one before removing the old.
    if (slots.empty())
        m_cells.SetText(ItemRuleCode, rule, 0, "");
    if (rule >= 0 && rule < static_cast<int>(m_ruleIntervalCounts.size()))
        m_ruleIntervalCounts[rule] = static_cast<int>(slots.size());
}

// Answers one carrier number per time value of the day, with -1 where no rule applies. Only the
// table's first destination is read; its intervals stand for the whole table.
std::vector<int> CLcrRuleStore::GetDayCarriers(int weekday)
{
    std::vector<int> carriers(CTimeInterval::kValuesPerDay, -1);
    std::vector<long> destinations;
    if (!GetTableDestinations(destinations) || destinations.empty())
        return carriers;
    for (int rule : GetDestinationRules(destinations.front())) {
        if (GetRuleDay(rule) != weekday)
            continue;
        std::vector<long> slots;
        GetRuleIntervals(rule, slots);
        for (long slot : slots) {
            CString text;
            CTimeInterval interval;
            if (!m_cells.GetText(ItemIntervalSlot, slot, 0, text) || !CTimeInterval::Decode(text, interval))
                continue;
            // The bounds are clamped because a stored interval could otherwise index outside the
            // day. End is exclusive: an interval from 32 to 36 fills the values 32 to 35.
            for (int q = std::max(0, interval.First()); q < std::min(interval.End(), CTimeInterval::kValuesPerDay); ++q)
                carriers[q] = GetRuleCarrier(rule);
        }
    }
    return carriers;
}

// Without a readable table or destinations every value is -1, so any interval counts as free;
// AddInterval deals with that case itself.
bool CLcrRuleStore::IsFree(int weekday, const CTimeInterval& interval)
{
    std::vector<int> carriers = GetDayCarriers(weekday);
    for (int q = std::max(0, interval.First()); q < std::min(interval.End(), CTimeInterval::kValuesPerDay); ++q)
        if (carriers[q] >= 0)
            return false;
    return true;
}

UINT CLcrRuleStore::AddIntervalFromForm(int weekday, int startHour, int startMinute, int endHour, int endMinute,
                                        int carrier)
{
    // No chosen weekday is not an error: nothing is added and no message appears.
    if (weekday < 0)
        return 0;
    if (!CTimeInterval::StartsBeforeEnd(startHour, startMinute, endHour, endMinute))
        return Refuse(TextDoesNotStartBeforeEnd);
    // The form gives the end as a time, but FromQuarters takes the last quarter still covered. At
    // 15 minutes per value, an end minute of 30 gives 1, and 59 counts as the full hour and gives
    // 3. An end minute of 0 gives -1, the quarter just before that hour.
    int lastQuarter = (endMinute == 59 ? 60 : endMinute) / CTimeInterval::kMinutesPerValue - 1;
    return AddInterval(weekday,
                       CTimeInterval::FromQuarters(startHour, startMinute / CTimeInterval::kMinutesPerValue, endHour,
                                                   lastQuarter),
                       carrier);
}

UINT CLcrRuleStore::AddInterval(int weekday, const CTimeInterval& interval, int carrier)
{
    if (!IsFree(weekday, interval))
        return Refuse(TextOverlap);
    std::vector<long> destinations;
    // With no destinations or no carrier there is nothing to add to, and 0 is returned without a
    // message.
    if (!GetTableDestinations(destinations) || destinations.empty() || carrier < 0)
        return 0;
    CString number;
    if (!m_cells.GetText(ItemCarrierNumber, carrier, 0, number) || number.IsEmpty())
        return Refuse(TextCarrierWithoutNumber);
    std::vector<int> rules;
    for (long destination : destinations)
        for (int rule : GetDestinationRules(destination))
            if (GetRuleCarrier(rule) == carrier && GetRuleDay(rule) == weekday) {
                rules.push_back(rule);
                // One rule per destination is enough, so the search goes on with the next
                // destination.
                break;
            }
    if (rules.empty())
        return AddRulesForInterval(weekday, interval.Encode(), carrier, destinations);
    return ExtendRules(interval, rules);
}

UINT CLcrRuleStore::AddRulesForInterval(int weekday, const CString& text, int carrier,
                                        const std::vector<long>& destinations)
{
    // Each destination needs a rule of its own: with 10 rules, 8 in use and 3 destinations, 11
    // exceeds 10 and nothing is written. The call also refreshes the counts CreateRule uses below.
    if (CountUsedRules() + static_cast<int>(destinations.size()) > GetRuleCount())
        return Refuse(TextRulesFull);
    // The slot is taken only after the rules are known to suffice, so a refusal for lack of rules
    // leaves no text in the pool.
    int slot = AddIntervalToPool(text);
    if (slot < 0)
        return TextPoolFull;
    for (long destination : destinations) {
        int rule = CreateRule(weekday, destination, carrier);
        // A destination without a code gets no rule and is passed over. For the others, listing
        // the slot marks the rule as used before the next one is created.
        if (rule >= 0)
            SetRuleInterval(rule, slot, true);
    }
    return 0;
}

// Merges the new interval with those that touch it. Adding 36 to 40 to a rule with 32 to 36 and 40
// to 44 widens it first to 32 to 40, then to 32 to 44, and both old slots are absorbed. The
// neighbours are taken from the first rule, and the result is applied to all the rules.
UINT CLcrRuleStore::ExtendRules(const CTimeInterval& interval, const std::vector<int>& rules)
{
    CTimeInterval widened = interval;
    std::vector<long> absorbed, slots;
    GetRuleIntervals(rules.front(), slots);
    for (long slot : slots) {
        CString text;
        CTimeInterval neighbour;
        if (!m_cells.GetText(ItemIntervalSlot, slot, 0, text) || !CTimeInterval::Decode(text, neighbour))
            continue;
        if (neighbour.First() == widened.End())
            widened = CTimeInterval(widened.First(), neighbour.End());
        else if (neighbour.End() == widened.First())
            widened = CTimeInterval(neighbour.First(), widened.End());
        else
            continue;
        absorbed.push_back(slot);
    }
    // Nothing has been removed yet, so a full pool leaves the rules unchanged.
    int slot = AddIntervalToPool(widened.Encode());
    if (slot < 0)
        return TextPoolFull;
    for (int rule : rules) {
        // The new slot goes in before the old ones come out; otherwise a rule could be empty in
        // between and SetRuleInterval would wipe its code.
        SetRuleInterval(rule, slot, true);
        for (long old : absorbed)
            SetRuleInterval(rule, old, false);
    }
    return 0;
}

// Takes the interval out of the table's rules for that weekday, whichever carrier they belong to.
// The text stays in the pool until its slot is reused, and a rule that loses its last interval
// becomes free.
bool CLcrRuleStore::DeletePickedInterval(int weekday, const CString& text)
{
    int slot = FindInterval(text);
    std::vector<long> destinations;
    if (slot < 0 || !GetTableDestinations(destinations))
        return false;
    bool removed = false;
    for (long destination : destinations)
        for (int rule : GetDestinationRules(destination)) {
            std::vector<long> slots;
            if (GetRuleDay(rule) == weekday && GetRuleIntervals(rule, slots) &&
                std::count(slots.begin(), slots.end(), slot) > 0) {
                SetRuleInterval(rule, slot, false);
                removed = true;
            }
        }
    return removed;
}

UINT CLcrRuleStore::AddDestination(int destination, const CString& oldCode, const CString& oldName)
{
    std::vector<long> listed;
    if (!GetTableDestinations(listed))
        return 0;
    // A destination already in the table is being edited, not added, so the limit does not apply.
    if (std::count(listed.begin(), listed.end(), destination) > 0)
        return 0;
    int inUse = 0;
    for (int d = 0; d < m_cells.GetTypeCount(TypeDestinations); ++d) {
        CString code, name;
        if (m_cells.GetText(ItemDestinationCode, d, 0, code) && m_cells.GetText(ItemDestinationName, d, 0, name) &&
            !code.IsEmpty() && !name.IsEmpty())
            ++inUse;
    }
    int maximum = m_cells.GetMaxCount(TypeTableDestinations);
    // A negative maximum sets no limit. With a maximum of 20 and 20 in use, 20 is below 21 and the
    // destination is refused.
    if (maximum >= 0 && maximum < inUse + 1) {
        // The editor has already stored what was typed: the refused destination
        // must not keep it.
        m_cells.SetText(ItemDestinationCode, destination, 0, oldCode);
        m_cells.SetText(ItemDestinationName, destination, 0, oldName);
        return Refuse(TextDestinationsFull);
    }
    listed.push_back(destination);
    m_cells.SetNumbers(ItemTableDestinations, m_table, 0, listed);
    return 0;
}

// Works in two passes, first bringing each code in line with its kind, then emptying repeated
// codes. Both prefixes must be known, otherwise no code is touched. The answer tells whether
// either pass changed something.
bool CLcrRuleStore::CorrectDestinationCodes()
{
    CString national, international;
    if (!GetPrefixes(national, international))
        return false;
    int destinations = m_cells.GetTypeCount(TypeDestinations);
    int maxLength = m_cells.GetMaxCount(TypeDestinationCode);
    bool changed = false, cut = false;
    for (int d = 0; d < destinations; ++d) {
        CString code;
        long kind = -1;
        if (!m_cells.GetText(ItemDestinationCode, d, 0, code) || code.IsEmpty() || !GetDestinationKind(d, kind))
            continue;
        bool truncated = false;
        // A correction counts only when the cell accepted it, so the message does not report codes
        // that stayed as they were.
        if (DialString::NormaliseDestinationCode(code, kind, national, international, maxLength, truncated) &&
            m_cells.SetText(ItemDestinationCode, d, 0, code)) {
            changed = true;
            cut |= truncated;
        }
    }
    // One message covers all corrected codes, and a single cut code is enough to choose the text
    // that mentions cutting.
    if (changed)
        Refuse(cut ? TextCodesCorrectedAndCut : TextCodesCorrected);
    bool emptied = false;
    // This waits until all codes are corrected, because correction can make two equal: with
    // national prefix "0", "89" and "089" of kind 1 both end as "089".
    for (int d = 0; d < destinations; ++d) {
        CString code;
        if (!m_cells.GetText(ItemDestinationCode, d, 0, code) || code.IsEmpty())
            continue;
        // Only earlier rows are compared, so the first holder keeps the code and later ones lose
        // it. CheckBeforeWrite then deletes the emptied destinations that its table lists.
        for (int earlier = 0; earlier < d; ++earlier) {
            CString other;
            if (m_cells.GetText(ItemDestinationCode, earlier, 0, other) && other == code) {
                m_cells.SetText(ItemDestinationCode, d, 0, "");
                emptied = true;
                break;
            }
        }
    }
    if (emptied)
        Refuse(TextDuplicateCodes);
    return changed || emptied;
}
