// Values of the demonstration configuration as the telephone system's documentation
// of the data set lists them, cell by cell, and a check of a served VARIANT against one.
#pragma once
#include <afx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ExpectedValue {
    DWORD item;
    LONG row;
    LONG column;
    VARTYPE vt;                        // VT_I4, VT_BSTR, VT_EMPTY, VT_ARRAY|VT_I4, VT_ARRAY|VT_BSTR
    LONG number;                       // VT_I4
    const char* text;                  // VT_BSTR
    std::vector<LONG> numbers;         // VT_ARRAY|VT_I4
    std::vector<std::string> texts;    // VT_ARRAY|VT_BSTR
};

// A table of cells across every part of the data set.
const std::vector<ExpectedValue>& ExpectedDemoValues();

// A BSTR as 8-bit text (the demonstration texts are plain ASCII).
std::string Narrow(BSTR text);

::testing::AssertionResult Matches(const VARIANT& value, const ExpectedValue& expected);
