// How a least-cost-routing rule dials: one routine serves the rule store, the carrier
// list and the regional settings page, so that a dial string comes out the same
// whichever screen rebuilt it.
//
// Prefixes are stripped international first: with the national prefix "0" and the
// international "00", a code "0049" is "49" with the international prefix, never "049".
#pragma once
#include <afx.h>

namespace DialString {

// Numbering structures (item 189) and destination kinds (item 188).
enum EStructure { StructurePrefixCarrierCode = 0, StructureCarrierPrefixCode = 1, StructurePrefixCodeCarrier = 2 };
enum EKind { KindPlain = 0, KindNational = 1, KindInternational = 2 };

// True when the code begins with the prefix (an empty prefix always matches).
bool StartsWith(const CString& code, const CString& prefix);
// Removes a leading international prefix, then a leading national one.
CString StripPrefixes(const CString& code, const CString& national, const CString& international);
// The dial string of a carrier number and a stripped destination code for a
// structure and kind; a structure or kind outside 0 to 2 dials carrier + code.
CString Build(int structure, int kind, const CString& carrier, const CString& strippedCode,
              const CString& national, const CString& international);
// Brings a destination code in line with its kind: kind 0 without prefix, kind 1
// with the national, kind 2 with the international one; kinds 1 and 2 are cut to
// maxLength (when not negative), reporting the cut. True when the code changed.
bool NormaliseDestinationCode(CString& code, int kind, const CString& national, const CString& international,
                              int maxLength, bool& truncated);

}  // namespace DialString
