/*
 * Checks and resets the parameters of telephone keys through the cell interface, keeping nothing
 * between calls. The service code on a key leads to the parameter types it takes, and these decide
 * which parameter cells must be filled. CheckKeys stops at the first key that fails, and its
 * position can go into the message through FormatKeyText.
 */
#include "KeyCheck.h"
#include "PhoneKeyLayout.h"

namespace KeyCheck {

namespace {

// As a parameter type this means that the service takes no such parameter, so its cell is not
// checked.
constexpr CTI_CFG_DATA_TYPE kTypeNone = 255;
constexpr long kFirstParameterTypeIndexed = 130;
constexpr long kFirstParameterTypeHybrid = 133;
constexpr CTI_CFG_DATA_TYPE kTypeIndexedValues = 26;
constexpr CTI_CFG_DATA_TYPE kTypeFreeSecondParameter = 81;

// A first parameter of these kinds may leave the second one empty.
bool AllowsEmptySecond(IScreenCells& cells, long firstType, long first)
{
    // For both kinds a first value below the count of type 26 excuses the empty second parameter;
    // for kind 133 a higher value can still do so through its own value type.
    if ((firstType == kFirstParameterTypeIndexed || firstType == kFirstParameterTypeHybrid) &&
        first < cells.GetTypeCount(kTypeIndexedValues))
        return true;
    return firstType == kFirstParameterTypeHybrid &&
           cells.GetValueType(kFirstParameterTypeHybrid, first) == kTypeFreeSecondParameter;
}

}  // namespace

Result CheckKeys(IScreenCells& cells, int extension, int expansion, int keyCount)
{
    Result result;
    int first = PhoneKeys::FirstKeyNumber(expansion);
    for (int key = first; key < first + keyCount; ++key) {
        long service = 0, firstType = 0, firstValue = 0, secondType = 0;
        // A key whose service or parameter types cannot be read is passed over, not refused.
        if (!cells.GetLong(ItemServiceCode, extension, key, service) ||
            !cells.GetLong(ItemParameterTypes, service, 0, firstType))
            continue;
        if (firstType != kTypeNone) {
            if (!cells.GetLong(ItemFirstParameter, extension, key, firstValue))
                continue;
            if (firstValue == -1) {
                result.textId = TextFirstParameterMissing;
                result.keyPosition = key - first + 1;
                return result;
            }
        }
        CString second;
        if (!cells.GetLong(ItemParameterTypes, service, 1, secondType) || secondType == kTypeNone ||
            !cells.GetText(ItemSecondParameter, extension, key, second) || !second.IsEmpty())
            continue;
        // For a service without a first parameter firstValue is still 0, but type 255 is neither
        // of the excusing kinds, so the second parameter is required.
        if (!AllowsEmptySecond(cells, firstType, firstValue)) {
            result.textId = TextSecondParameterMissing;
            result.keyPosition = key - first + 1;
            return result;
        }
    }
    return result;
}

UINT CheckServiceCodeChoice(IScreenCells& cells, int extension, int key, long listPosition)
{
    const long firstReminder = 32, lastReminder = 35;
    if (listPosition < firstReminder || listPosition > lastReminder)
        return 0;
    // All four positions are searched, because a different reminder on another key blocks the
    // choice too.
    for (long reminder = firstReminder; reminder <= lastReminder; ++reminder)
        for (int other = 0; other <= kLastKeyNumber; ++other) {
            long service = -1;
            if (cells.GetLong(ItemServiceCode, extension, other, service) && service == reminder) {
                if (other != key)
                    return TextSecondTimedReminder;
                break;
            }
        }
    return 0;
}

void ResetKeyParameters(IScreenCells& cells, int extension, int key)
{
    // CheckKeys takes -1 and the empty text as missing, so a reset key is refused until the
    // parameters its service needs are filled.
    cells.SetLong(ItemFirstParameter, extension, key, -1);
    cells.SetText(ItemSecondParameter, extension, key, "");
}

CString FormatKeyText(const CString& format, int keyPosition)
{
    CString number;
    number.Format("%d", keyPosition);
    // Only the first "%d" is replaced, and a text without one comes back unchanged.
    int at = format.Find("%d");
    return at < 0 ? format : format.Left(at) + number + format.Mid(at + 2);
}

}  // namespace KeyCheck
