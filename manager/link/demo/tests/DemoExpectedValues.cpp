/*
 * Holds a hand-picked table of cells with the values they should have, and compares a served
 * VARIANT with one of them. Small builders fill ExpectedValue so that its vt field tells which of
 * the other fields counts, and Matches branches on that same vt. Narrow turns a BSTR into a
 * std::string for single texts and for array elements alike. The table is built on the first call
 * of ExpectedDemoValues and handed out by reference from then on.
 */
#include "DemoExpectedValues.h"

#include <sstream>

namespace {

// The form for items with several columns: Num(27, 1, 19, 21) expects 21 at row 1, column 19.
// VT_I4 makes Matches read the number; the null text and the empty lists are not looked at.
ExpectedValue Num(DWORD item, LONG row, LONG column, LONG value)
{
    return ExpectedValue{item, row, column, VT_I4, value, nullptr, {}, {}};
}
// The argument count alone picks the overload: Num(97, 3, 3) is row 3, value 3 in column 0, while
// a fourth argument turns the third into a column.
ExpectedValue Num(DWORD item, LONG row, LONG value) { return Num(item, row, 0, value); }
// Keeps just the pointer, so the text must live as long as the table; string literals do.
ExpectedValue Txt(DWORD item, LONG row, const char* value)
{
    return ExpectedValue{item, row, 0, VT_BSTR, 0, value, {}, {}};
}
// Expects a cell that is served with type VT_EMPTY, which differs from an empty text or an empty
// list.
ExpectedValue Nothing(DWORD item, LONG row)
{
    return ExpectedValue{item, row, 0, VT_EMPTY, 0, nullptr, {}, {}};
}
// An empty list still expects an array: Nums(56, 9, {}) asks for a VT_ARRAY | VT_I4 with no
// elements, not for VT_EMPTY.
ExpectedValue Nums(DWORD item, LONG row, std::vector<LONG> values)
{
    return ExpectedValue{item, row, 0, VT_ARRAY | VT_I4, 0, nullptr, values, {}};
}
// The strings are copied into the record, unlike the bare pointer that Txt keeps.
ExpectedValue Txts(DWORD item, LONG row, std::vector<std::string> values)
{
    return ExpectedValue{item, row, 0, VT_ARRAY | VT_BSTR, 0, nullptr, {}, values};
}

} // namespace

std::string Narrow(BSTR text)
{
    std::string narrow;
    // The length comes from the BSTR itself, not from a terminator, and a null BSTR ends the loop
    // at once. Null and zero-length texts therefore both read as "" and compare equal.
    for (UINT i = 0; text && i < ::SysStringLen(text); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

const std::vector<ExpectedValue>& ExpectedDemoValues()
{
    // A sample that favours edges: first and last rows, sparse rows such as 63 and 499, empty
    // texts and lists, and row 40 of item 116, which holds no value.
    static const std::vector<ExpectedValue> values = {
        // Configurations, day and night incoming
        Txt(1, 0, "3810472"), Txt(1, 3, "3815236"), Txt(1, 63, "-"),
        Nums(2, 1, {3, 4, 5}), Nums(4, 3, {1, 2}), Num(194, 2, 2), Txt(194, 63, "-"),
        Num(191, 0, 3), Num(191, 3, 5),
        // Phonebook
        Txt(7, 4, "Nadia"), Txt(7, 498, "Police"), Txt(8, 499, "112"),
        // Extensions, accounts, general
        Txt(6, 3, "Gustav"), Txt(9, 0, "60.00"), Txt(10, 1, "3.20"), Num(12, 3, 1), Num(11, 0, 22),
        Num(167, 0, 15), Num(16, 2, 2), Num(21, 3, 0), Num(14, 3, 35), Num(15, 1, 10),
        // Key programming and flexible number
        Num(26, 1, 1, 255), Num(24, 1, 2), Num(27, 0, 4, 16), Num(27, 1, 19, 21), Num(27, 3, 18, 22),
        Num(28, 1, 17), Txt(29, 2, ""), Txt(13, 0, "10"), Txt(13, 63, "73"),
        // Lists, categories, groups
        Txt(45, 3, ""), Txt(47, 6, "9794"), Txt(50, 2, "888"), Num(43, 3, 7), Num(44, 2, 4),
        Num(172, 0, 1), Num(55, 0, 20), Nums(54, 1, {2, 3}), Nums(56, 9, {}), Txt(57, 9, "779"),
        Txt(59, 0, "780"),
        // ISDN, trunks
        Num(177, 0, 1), Num(30, 0, 2), Num(197, 0, 0), Txt(65, 1, "86"), Txt(173, 3, "804"),
        Nums(64, 0, {0, 1}), Nums(64, 3, {}),
        // Least-cost routing
        Txt(109, 2, "Mobile"), Nums(110, 2, {6, 7, 8, 9}), Txt(111, 2, "0511"), Txt(112, 6, "Mobila"),
        Num(188, 9, 1), Txt(113, 4, "0190075"), Txt(114, 3, "01064"), Txt(115, 11, "05000759"),
        Txt(115, 12, ""), Num(116, 1, 2), Nothing(116, 40), Nums(117, 5, {1, 4}), Nums(117, 79, {}),
        Txt(118, 39, "0172"), Txt(119, 28, "01900860160"), Txt(119, 79, ""), Num(170, 37, 9),
        Num(171, 38, 6), Nothing(171, 79),
        // General and regional settings
        Num(69, 0, 2), Txt(79, 0, "Norvane"), Txt(81, 0, "5620913"), Txt(80, 0, "800"),
        Txt(70, 1, "6"), Txt(174, 0, "0.01"), Num(72, 0, 1), Txt(73, 0, ""), Num(75, 0, 2),
        Num(78, 0, 2), Num(193, 0, 0), Txt(85, 0, "89"), Txt(86, 0, "49"), Txt(88, 0, "00"),
        Num(185, 7, 5), Txt(84, 0, "EUR"), Txt(186, 0, "Customized"), Num(189, 0, 1),
        // Service codes, date, hardware, emergency, software update
        Txt(92, 0, "#3"), Txt(92, 58, "*94150"), Txt(92, 60, "*95"), Txt(94, 1, "77"),
        Num(95, 0, 1), Txt(96, 0, "0303031742"), Num(97, 3, 3), Txt(98, 1, "Fireman"),
        Txt(99, 4, ""), Txt(101, 0, "5940382"), Txt(103, 0, "1900"), Txt(105, 0, "2200"),
        // Remote administration, passwords, night service
        Txt(90, 3, "5982276"), Txt(91, 3, "60593"), Num(175, 0, 2), Txt(51, 0, "58207"),
        Txt(52, 0, "58207"), Txt(53, 1, "58261"), Txt(53, 4, "58264"),
        Txts(108, 0, {"01150530", "10301459", "21002330"}), Txts(108, 1, {}),
        Txts(108, 7, {"12152259"}), Txt(106, 1, "Easter"), Txt(107, 3, "2512"), Txt(107, 19, ""),
        // Entrance telephone, sensors and relays
        Num(67, 2, 2), Nums(66, 3, {3}), Nums(68, 0, {0}), Txt(195, 1, ""), Num(33, 1, 3),
        Txt(31, 0, "Saturno"), Num(32, 1, 99), Txt(34, 1, "Back door"), Txt(36, 0, "3810472"),
        Num(42, 1, 2), Txt(38, 1, "258163047"), Num(39, 0, 5), Num(40, 0, 3),
        // MSN assignment, timers, hardware
        Num(60, 2, 3), Num(61, 1, 5), Nums(62, 1, {3, 4, 5}), Nums(63, 2, {1, 2}), Num(183, 3, 0),
        Num(121, 2, 2), Num(122, 0, 10), Num(146, 0, 250), Num(148, 0, 270), Num(160, 0, 390),
        Num(161, 2, 120), Num(162, 1, 210), Num(163, 9, 399), Num(163, 10, 390), Num(164, 0, 400),
        Num(165, 2, 2, 430), Num(165, 3, 3, 440), Num(166, 2, 620), Num(198, 0, 0),
    };
    return values;
}

::testing::AssertionResult Matches(const VARIANT& value, const ExpectedValue& expected)
{
    // Built before the checks so that each failure starts with the cell, for example "item 27 cell
    // 1/19: ".
    std::ostringstream where;
    where << "item " << expected.item << " cell " << expected.row << "/" << expected.column << ": ";
    // The type goes first because the value members of a VARIANT share one union, and reading the
    // wrong one gives meaningless data. The match is exact: a VT_I2 with the right number fails.
    if (V_VT(&value) != expected.vt)
        return ::testing::AssertionFailure() << where.str() << "type " << V_VT(&value)
                                             << " instead of " << expected.vt;
    switch (expected.vt) {
    case VT_I4:
        if (V_I4(&value) != expected.number)
            return ::testing::AssertionFailure() << where.str() << V_I4(&value);
        break;
    case VT_BSTR:
        if (Narrow(V_BSTR(&value)) != expected.text)
            return ::testing::AssertionFailure() << where.str() << '"' << Narrow(V_BSTR(&value)) << '"';
        break;
    case VT_ARRAY | VT_I4:
    case VT_ARRAY | VT_BSTR: {
        // The array still belongs to the VARIANT, so it is read here and not destroyed.
        SAFEARRAY* array = V_ARRAY(&value);
        LONG lower = 0, upper = -1;
        // The null test must come first, as the calls after it use the array. The lower bound must
        // be 0 because the loop uses one index for both the SAFEARRAY and the expected vector.
        if (!array || ::SafeArrayGetDim(array) != 1 || FAILED(::SafeArrayGetLBound(array, 1, &lower)) ||
            FAILED(::SafeArrayGetUBound(array, 1, &upper)) || lower != 0)
            return ::testing::AssertionFailure() << where.str() << "not a one-dimensional array from 0";
        // An empty array has an upper bound one below its lower bound: -1 - 0 + 1 gives 0
        // elements.
        const size_t count = static_cast<size_t>(upper - lower + 1);
        const size_t wanted = expected.vt == (VT_ARRAY | VT_I4) ? expected.numbers.size() : expected.texts.size();
        // Equal counts keep the loop below from indexing past the end of the expected vector.
        if (count != wanted)
            return ::testing::AssertionFailure() << where.str() << count << " elements";
        for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
            if (expected.vt == (VT_ARRAY | VT_I4)) {
                LONG element = 0;
                ::SafeArrayGetElement(array, &i, &element);
                if (element != expected.numbers[i])
                    return ::testing::AssertionFailure() << where.str() << "element " << i << " is " << element;
            } else {
                // SafeArrayGetElement hands out a new copy of a BSTR, which the caller must free.
                // Narrow copies the text first, so the failure message can still use it after the
                // free.
                BSTR element = nullptr;
                ::SafeArrayGetElement(array, &i, &element);
                const std::string text = Narrow(element);
                ::SysFreeString(element);
                if (text != expected.texts[i])
                    return ::testing::AssertionFailure() << where.str() << "element " << i << " is " << text;
            }
        }
        break;
    }
    // An expected VT_EMPTY ends here: the type comparison above is its whole check.
    default:
        break;
    }
    return ::testing::AssertionSuccess();
}
