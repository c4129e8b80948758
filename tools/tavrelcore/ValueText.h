// A cell value as one line of text, in the notation of the exported data set and of
// the simulator's store, so that a read can be compared line by line:
//   number 5 | text "abc" | empty | numbers 2 1 2 | texts 2 "a" "b"
#pragma once
#include <afx.h>
#include <string>

std::string DescribeVariant(const VARIANT& value);

// A text for a report line, quoted like a cell text and with line breaks written
// as \n, so that one report stays on one line.
std::string QuotedReportText(const std::string& text);
