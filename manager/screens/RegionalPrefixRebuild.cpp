/*
 * Keeps the stored least-cost routing codes in step with edits to the national prefix, the
 * international prefix and the numbering structure. OnBeforeSave flags the edited control and
 * keeps the value from before its first edit. CanWrite later consumes these flags, runs
 * RebuildLcrCodes and, on a refused prefix change, puts the remembered prefixes back. The rebuild
 * makes two passes over the cells: destination codes first, when a prefix changed, then the rules'
 * dial strings, which are derived from those codes.
 */
#include "RegionalPrefixRebuild.h"
#include "DialString.h"
#include "LcrRuleStore.h"

// Has to run while the cell still holds the value about to be replaced. Only the first edit is
// remembered: going from 0 to 9 and then to 8 keeps 0, because the stored codes carry 0 until a
// rebuild. Once the flag is set, the call answers 0 and leaves the old value alone.
UINT CRegionalPrefixRebuild::OnBeforeSave(EControl control)
{
    switch (control) {
    case ControlStructure:
        if (m_structureChanged)
            return 0;
        m_cells.GetLong(ItemStructure, 0, 0, m_oldStructure);
        m_structureChanged = true;
        return TextStructureNotice;
    case ControlNational:
        if (m_nationalChanged)
            return 0;
        m_cells.GetText(ItemNationalPrefix, 0, 0, m_oldNational);
        m_nationalChanged = true;
        return TextNationalNotice;
    case ControlInternational:
        if (m_internationalChanged)
            return 0;
        m_cells.GetText(ItemInternationalPrefix, 0, 0, m_oldInternational);
        m_internationalChanged = true;
        return TextInternationalNotice;
    }
    return 0;
}

bool CRegionalPrefixRebuild::CanWrite(std::vector<CTI_CFG_ID>& restored)
{
    restored.clear();
    bool result = true;
    if (m_nationalChanged || m_internationalChanged) {
        m_nationalChanged = m_internationalChanged = false;
        // This rebuild reads the structure cell too, so its success also settles a pending
        // structure change and no second rebuild is needed.
        if (RebuildLcrCodes(true)) {
            m_structureChanged = false;
            ForgetOldPrefixes();
            return true;
        }
        // The next write works with the old, valid prefixes.
        if (!m_oldNational.IsEmpty() && m_cells.SetText(ItemNationalPrefix, 0, 0, m_oldNational))
            restored.push_back(ItemNationalPrefix);
        if (!m_oldInternational.IsEmpty() && m_cells.SetText(ItemInternationalPrefix, 0, 0, m_oldInternational))
            restored.push_back(ItemInternationalPrefix);
        ForgetOldPrefixes();
        result = false;
    }
    if (m_structureChanged) {
        m_structureChanged = false;
        // A refusal above stands: the structure's rebuild cannot turn it into a write.
        if (result && !RebuildLcrCodes(false))
            result = false;
    }
    return result;
}

CString CRegionalPrefixRebuild::StripPrefixes(const CString& code, const CString& national,
                                              const CString& international, bool useOldPrefixes) const
{
    // An empty remembered prefix means there is no old value to use, so the current one applies.
    // When just the national prefix was edited, the old national and the current international
    // prefix are stripped.
    const CString& n = useOldPrefixes && !m_oldNational.IsEmpty() ? m_oldNational : national;
    const CString& i = useOldPrefixes && !m_oldInternational.IsEmpty() ? m_oldInternational : international;
    return DialString::StripPrefixes(code, n, i);
}

// The prefix checks come before the first write, so a refusal leaves codes and dial strings as
// they were.
bool CRegionalPrefixRebuild::RebuildLcrCodes(bool useOldPrefixes)
{
    typedef CLcrRuleStore S;
    // This default stays in force if the structure cell cannot be read, since a failed read leaves
    // its output unchanged.
    long structure = DialString::StructurePrefixCarrierCode;
    m_cells.GetLong(ItemStructure, 0, 0, structure);
    CString national, international;
    m_cells.GetText(ItemNationalPrefix, 0, 0, national);
    m_cells.GetText(ItemInternationalPrefix, 0, 0, international);
    // Both prefixes are tested before returning, so two empty ones give two notices in one
    // attempt.
    if (national.IsEmpty() && m_notices)
        m_notices->Notify(TextNationalEmpty);
    if (international.IsEmpty() && m_notices)
        m_notices->Notify(TextInternationalEmpty);
    if (national.IsEmpty() || international.IsEmpty())
        return false;
    if (national == international) {
        if (m_notices)
            m_notices->Notify(TextPrefixesEqual);
        return false;
    }
    CLcrRuleStore rules(m_cells, nullptr, -1, 1);
    if (useOldPrefixes) {
        for (int d = 0; d < m_cells.GetTypeCount(S::TypeDestinations); ++d) {
            CString code;
            long kind = -1;
            if (!m_cells.GetText(S::ItemDestinationCode, d, 0, code) || code.IsEmpty() ||
                !m_cells.GetLong(S::ItemDestinationKind, d, 0, kind))
                continue;
            CString stripped = StripPrefixes(code, national, international, true);
            // The stored kind, not the digits, decides which prefix goes in front. If stripping
            // the old 0 from 089123 leaves 89123, a national destination with the new prefix 9
            // becomes 989123. A code of another kind is stored without a prefix.
            CString rebuilt = kind == DialString::KindNational        ? national + stripped
                              : kind == DialString::KindInternational ? international + stripped
                                                                      : stripped;
            m_cells.SetText(S::ItemDestinationCode, d, 0, rebuilt);
            // The code a rule was made with is kept per rule.
            for (int rule : rules.GetDestinationRules(d))
                m_cells.SetText(S::ItemRuleCode, rule, 0, rebuilt);
        }
    }
    // The codes now carry the current prefixes (rewritten above, or unchanged when only
    // the structure changed): the dial strings strip those.
    for (int rule = 0; rule < m_cells.GetTypeCount(S::TypeRules); ++rule) {
        long destination = -1, carrier = -1, kind = -1;
        CString code, number;
        // The order of these reads matters: the destination and carrier rows must be known before
        // they index the code and number cells. A rule that lacks one of the four keeps its dial
        // string.
        if (!m_cells.GetLong(S::ItemRuleDestination, rule, 0, destination) ||
            !m_cells.GetLong(S::ItemRuleCarrier, rule, 0, carrier) ||
            !m_cells.GetText(S::ItemDestinationCode, destination, 0, code) || code.IsEmpty() ||
            !m_cells.GetText(S::ItemCarrierNumber, carrier, 0, number) || number.IsEmpty())
            continue;
        m_cells.GetLong(S::ItemDestinationKind, destination, 0, kind);
        m_cells.SetText(S::ItemRuleDialString, rule, 0,
                        DialString::Build(structure, kind, number,
                                          DialString::StripPrefixes(code, national, international), national,
                                          international));
    }
    return true;
}
