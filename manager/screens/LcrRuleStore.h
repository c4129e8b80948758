// The least-cost-routing rules of the configuration and the operations that keep
// them consistent: a rule routes one destination of a table through one carrier on
// one weekday during the intervals it lists. Interval texts live in a pool of slots
// (item 115) shared by all rules; equal intervals share a slot. A rule is used while
// its interval list is not empty. The time table, the carrier and destination lists
// and the table commands all edit rules through this one store.
#pragma once
#include <vector>
#include "ScreenCells.h"
#include "TimeInterval.h"

class CLcrRuleStore {
public:
    enum : CTI_CFG_ID {
        ItemTableName = 109, ItemTableDestinations = 110, ItemDestinationCode = 111, ItemDestinationName = 112,
        ItemCarrierNumber = 113, ItemIntervalSlot = 115, ItemRuleDay = 116, ItemRuleIntervals = 117,
        ItemRuleCode = 118, ItemRuleDialString = 119, ItemRuleDestination = 170, ItemRuleCarrier = 171,
        ItemNationalPrefix = 87, ItemInternationalPrefix = 88, ItemDestinationKind = 188, ItemStructure = 189,
    };
    enum : CTI_CFG_DATA_TYPE {
        TypeRules = 1, TypeSlots = 2, TypeWeekdays = 3, TypeCarriers = 35, TypeDestinations = 36,
        TypeDestinationCode = 176, TypeTableDestinations = 196,
    };
    enum : UINT {
        TextOverlap = 101, TextPoolFull = 62969, TextRulesFull = 62972, TextCarrierWithoutNumber = 1862,
        TextNationalPrefixEmpty = 63158, TextInternationalPrefixEmpty = 63159, TextDestinationsFull = 58,
        TextDoesNotStartBeforeEnd = 197, TextCodesCorrectedAndCut = 63163, TextCodesCorrected = 63164,
        TextDuplicateCodes = 63175,
    };

    // currentTable: the table of the tab (-1 none); versionIndex: the firmware family.
    CLcrRuleStore(IScreenCells& cells, IScreenNotices* notices, int currentTable, int versionIndex);

    int GetCurrentTable() const { return m_table; }
    bool GetTableDestinations(std::vector<long>& destinations);
    std::vector<int> GetDestinationRules(int destination);
    std::vector<int> GetCarrierRules(int carrier);
    long GetRuleDay(int rule);
    long GetRuleDestination(int rule);
    long GetRuleCarrier(int rule);
    bool GetRuleIntervals(int rule, std::vector<long>& slots);
    int GetRuleCount();
    int CountUsedRules();

    int CreateRule(int weekday, int destination, int carrier);
    void ClearRule(int rule);
    // Gives a rule a whole interval list (a copy of another rule's).
    void SetRuleIntervals(int rule, const std::vector<long>& slots);
    void DeleteTableDestinations();
    CString GetDestinationCode(int destination);
    CString ComposeDialString(int destination, int carrier);
    bool GetDestinationKind(int destination, long& kind);
    // Reads both prefixes; an empty one is announced (63158, 63159).
    bool GetPrefixes(CString& national, CString& international, bool announce = true);

    // Interval pool.
    int CountIntervals();
    int FindInterval(const CString& text);
    int FindFreeInterval();
    int AddIntervalToPool(const CString& text);

    // The weekday's quarters: the carrier whose rule covers each, -1 where free. The
    // rules of the table's first destination stand for the table (every destination
    // of a table carries the same rules).
    std::vector<int> GetDayCarriers(int weekday);

    // Adds the interval of a drag or of the form for a weekday and carrier (-1 none
    // selected). Answers 0 or the refusal text (already shown).
    UINT AddInterval(int weekday, const CTimeInterval& interval, int carrier);
    UINT AddIntervalFromForm(int weekday, int startHour, int startMinute, int endHour, int endMinute, int carrier);
    // Removes the interval from every rule of the table for that weekday; true when
    // any rule listed it.
    bool DeletePickedInterval(int weekday, const CString& text);

    // After a read (newer firmware families): brings every destination code in line
    // with its kind and empties the later of two equal codes, announcing each kind of
    // correction once. True when any code was written.
    bool CorrectDestinationCodes();

    // A destination typed into the list at index; refused with text 58 when the
    // table is full, and then the typed cells go back to what they held.
    UINT AddDestination(int destination, const CString& oldCode, const CString& oldName);

private:
    void SetRuleInterval(int rule, int slot, bool add);
    bool IsFree(int weekday, const CTimeInterval& interval);
    UINT Refuse(UINT text);
    UINT AddRulesForInterval(int weekday, const CString& text, int carrier, const std::vector<long>& destinations);
    UINT ExtendRules(const CTimeInterval& interval, const std::vector<int>& rules);

    IScreenCells& m_cells;
    IScreenNotices* m_notices;
    int m_table;
    int m_versionIndex;
    std::vector<int> m_ruleIntervalCounts;
};
