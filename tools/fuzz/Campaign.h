// One mutation campaign against one parser: a fixed number of inputs (or a time
// budget for the long run), each handed to the parser in a block of its own exact
// size that ends right before an inaccessible page (under Windows the guard-page
// heap; natively a heap block under the address sanitizer). A fault while a
// parser runs, or an input that keeps it busy beyond the hang limit, prints the
// campaign, its seed, the input's number, its mutations and octets, and ends the
// process with exit code FaultExitCode: the printed octets become a fixed input of
// the test's table.
//
// Environment: FUZZ_SEED (the seed), FUZZ_INPUTS (0: no limit), FUZZ_SECONDS (0: no
// limit), FUZZ_HANG_MS (10000); unset, the test's own fixed budget holds.
#pragma once
#include "Mutator.h"
#include <functional>

namespace fuzz {

enum { FaultExitCode = 70 };

struct Budget {
    uint64_t seed = 1;
    uint64_t inputs = 0;   // 0: no limit
    double seconds = 0;    // 0: no limit
};

Budget BudgetFromEnvironment(uint64_t defaultSeed, uint64_t defaultInputs);

// What the parser did with one input, as its own report tells.
enum class Verdict { Taken, Refused };

struct Result {
    uint64_t inputs = 0, taken = 0, refused = 0;
    double seconds = 0;
};

using Feed = std::function<Verdict(const uint8_t* data, size_t size)>;

// Runs the campaign and prints "FUZZ name seed=... inputs=... taken=... refused=...".
Result RunCampaign(const char* name, Mutator& mutator, const Budget& budget, const Feed& feed);

// One input, guarded and watched like the campaign's (for fixed inputs and the
// corpus as recorded).
Verdict FeedOne(const char* name, const Bytes& input, const Feed& feed);

}  // namespace fuzz
