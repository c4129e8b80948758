// A scripted CAPI driver for the tests of the connection object: what the
// connection put, what its next gets hand out, and the results its next puts return.
#pragma once
#include "CapiConnection.h"
#include <deque>
#include <vector>

struct CapiScript {
    std::vector<std::vector<uint8_t>> put;
    std::deque<std::vector<uint8_t>> toGet;
    // Handed out as it lies, before toGet (the mutation tests' guarded blocks).
    const uint8_t* handOut = nullptr;
    std::deque<DWORD> putResults;
    std::vector<uint8_t> current;
    WORD bChannels = 2;  // of controller 1
};
extern CapiScript g_script;

// Entry points that play g_script (application 7, one controller).
CCapiDriver ScriptedDriver();
