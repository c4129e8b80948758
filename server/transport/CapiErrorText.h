// The texts of CAPI 2.0 info and reason values, and of the ITU-T Q.850 causes
// that a network clearing carries (reason 0x34xx), for the trace.
#pragma once
#include <afx.h>

// Writes the text of the value into text (which then holds at most size - 1
// characters) and traces it, except for "Queue is empty" (0x1104). A text that
// does not fit gives "<GetCapiErrorText>". Returns text.
const char* GetCapiErrorText(unsigned value, char* text, size_t size);
