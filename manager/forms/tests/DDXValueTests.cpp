// The value exchange's conversions between control states and cached values.
#include <gtest/gtest.h>
#include "DDXValue.h"

using namespace DDXValue;

namespace {

COleVariant Null()
{
    COleVariant value;
    value.vt = VT_NULL;
    return value;
}

COleVariant Number(long n) { return COleVariant(n, VT_I4); }

std::vector<long> Elements(const VARIANT& value)
{
    CDWArray elements;
    std::vector<long> out;
    if (!ReadArray(value, elements))
        return {-999};
    for (int i = 0; i < elements.GetSize(); ++i)
        out.push_back(static_cast<long>(elements[i]));
    return out;
}

// Types of the tests: 10 basic numbers 0..7 on 241; 150 restricted on 10 with "Off"
// (option 0) excluding 2; 151 restricted on 241 with "Off"; 152 restricted on 242
// without "Off"; 160 a text type (restricted on 243, 8 characters).
class TypesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_set.Init();
        m_set.AddPrimitiveType(242, 242);
        m_set.AddPrimitiveType(243, 243);
        const BYTE first = 0;
        m_set.AddBasicType(10, 241, &first, 1, 8, true);
        m_set.AddRestrict(CPbxRestrictDataType(150, 10, 0, 4, 2, 1));
        m_set.AddRestrict(CPbxRestrictDataType(151, 241, 0, 10));
        m_set.AddRestrict(CPbxRestrictDataType(152, 242, 1, 0));
        m_set.AddRestrict(CPbxRestrictDataType(160, 243, 1, 8));
        m_set.BuildItemTypes(nullptr);
    }
    CTypeInfo Type(CTI_CFG_DATA_TYPE type) { return Describe(&m_set, 0, type); }
    CPbxDataTypeSet m_set;
};

}  // namespace

TEST(DDXValueCompare, EqualValuesOfEveryKindCompareEqual)
{
    const struct {
        COleVariant a;
        COleVariant b;
        int order;
    } cases[] = {
        {Number(3), Number(3), 0},
        {Number(2), Number(3), -1},
        {Number(4), Number(3), 1},
        {COleVariant("abc"), COleVariant("abc"), 0},
        {COleVariant("abc"), COleVariant("abd"), -1},
        // Cells all "Off" agree: two VT_NULL, two empty arrays, two equal arrays.
        {Null(), Null(), 0},
        {MakeArray(CDWArray()), MakeArray(CDWArray()), 0},
        {MakeArray({1, 2}), MakeArray({1, 2}), 0},
        {MakeArray({1, 2}), MakeArray({1, 3}), -1},
        {MakeArray({1}), MakeArray({1, 0}), -1},
        // Different kinds order by type number.
        {Number(1), COleVariant("1"), -1},
        {Null(), Number(0), -1},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].order, Compare(cases[i].a, cases[i].b)) << i;
}

TEST_F(TypesFixture, EditTextsBecomeValuesOnlyForNumberAndTextTypes)
{
    const struct {
        CTI_CFG_DATA_TYPE type;
        const char* text;
        EEditValue result;
        long number;  // -1: a text value equal to the input
    } cases[] = {
        {241, "255", EditValueReady, 255},
        {241, "256", EditValueOutOfRange, 0},
        {242, "65535", EditValueReady, 65535},
        {242, "65536", EditValueOutOfRange, 0},
        {242, "12x", EditValueOutOfRange, 0},
        {242, "abc", EditValueOutOfRange, 0},
        {242, "", EditValueReady, 0},
        {10, "7", EditValueReady, 7},
        {10, "8", EditValueOutOfRange, 0},
        {160, "Reception", EditValueReady, -1},
        // A cell of the text type itself holds its string too.
        {243, "Reception", EditValueReady, -1},
        // So does the plain text type, listed in the set or not.
        {247, "24/12", EditValueReady, -1},
        // A type that fits no case (a restricted number type, an unknown type) gives
        // no value: the edit then writes nothing instead of erasing the cells.
        {151, "3", EditValueNone, 0},
        {99, "3", EditValueNone, 0},
    };
    for (const auto& c : cases) {
        COleVariant value;
        EXPECT_EQ(c.result, EditTextToValue(Type(c.type), c.text, value)) << c.type << " " << c.text;
        if (c.result != EditValueReady)
            continue;
        if (c.number >= 0) {
            EXPECT_EQ(c.number, value.vt == VT_I4 ? value.lVal : -999) << c.text;
        } else {
            EXPECT_EQ(CString(c.text), CString(value.bstrVal));
        }
    }
    EXPECT_STREQ("42", ValueToEditText(Type(241), Number(42)));
    EXPECT_STREQ("", ValueToEditText(Type(241), COleVariant("x")));
    EXPECT_STREQ("Hall", ValueToEditText(Type(160), COleVariant("Hall")));
    EXPECT_STREQ("Hall", ValueToEditText(Type(243), COleVariant("Hall")));
    EXPECT_STREQ("24/12", ValueToEditText(Type(247), COleVariant("24/12")));
    EXPECT_STREQ("5", ValueToEditText(Type(99), Number(5)));
}

TEST_F(TypesFixture, CombosStorePositionsAsTheirTypesKeepValues)
{
    const struct {
        CTI_CFG_DATA_TYPE type;
        int selection;
        std::vector<long> array;  // {-1}: not an array
        VARTYPE vt;
        long number;
    } cases[] = {
        // "Off" of a list type is the empty array; positions skip the excluded 2.
        {150, 0, {}, VT_ARRAY | VT_I4, 0},
        {150, 1, {0}, VT_ARRAY | VT_I4, 0},
        {150, 3, {3}, VT_ARRAY | VT_I4, 0},
        // A type on 241 stores [v].
        {151, 0, {}, VT_ARRAY | VT_I4, 0},
        {151, 6, {5}, VT_ARRAY | VT_I4, 0},
        // A number type without "Off".
        {152, 4, {-1}, VT_I4, 4},
        {152, -1, {-1}, VT_NULL, 0},
        // No restricted type: the position itself.
        {242, 7, {-1}, VT_I4, 7},
    };
    for (const auto& c : cases) {
        const COleVariant value = ComboIndexToValue(Type(c.type), c.selection);
        EXPECT_EQ(c.vt, value.vt) << c.type << " " << c.selection;
        if (c.vt == (VT_ARRAY | VT_I4)) {
            EXPECT_EQ(c.array, Elements(value)) << c.type << " " << c.selection;
        } else if (c.vt == VT_I4) {
            EXPECT_EQ(c.number, value.lVal);
        }
        // And back.
        if (c.vt != VT_NULL) {
            EXPECT_EQ(c.selection, ValueToComboIndex(Type(c.type), value)) << c.type << " " << c.selection;
        }
    }
    EXPECT_EQ(0, ValueToComboIndex(Type(151), Null()));
}

// A number cell may hold its number as a text of digits (the demonstration system's
// call charge factors): the combo chooses that number's entry. Any other text chooses
// nothing, or "Off" where the type has it.
TEST_F(TypesFixture, CombosChooseTheNumberADigitTextHolds)
{
    const struct {
        CTI_CFG_DATA_TYPE type;
        const char* text;
        int position;
    } cases[] = {
        {10, "6", 6},
        {10, "0", 0},
        {242, "254", 254},
        {10, "", -1},
        {10, "6a", -1},
        {10, " 6", -1},
        {10, "-1", -1},
        {10, "12345678901", -1},
        {150, "", 0},  // "Off"
        {150, "3", 3},  // value 3 stands after "Off" and the excluded 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.position, ValueToComboIndex(Type(c.type), COleVariant(c.text))) << c.type << " \"" << c.text << "\"";
}

TEST(DDXValueArrays, ArrayElementCombosOfferTheFreeValues)
{
    CDWArray array;
    array.Add(3);
    array.Add(5);
    CDWArray free;
    long current = 0;
    FreeArrayValues(array, 8, 1, free, current);
    EXPECT_EQ(5, current);
    std::vector<long> offered;
    for (int i = 0; i < free.GetSize(); ++i)
        offered.push_back(static_cast<long>(free[i]));
    EXPECT_EQ((std::vector<long>{0, 1, 2, 4, 5, 6, 7}), offered);
    FreeArrayValues(array, 8, 2, free, current);
    EXPECT_EQ(-1, current);
    EXPECT_EQ(6, free.GetSize());
}
