// The recorded corpus: the telephone-system simulator's traffic (lines of
// "KIND HEX", as pbxsim writes them with PBXSIM_RECORD), and the inputs the
// parsers further up see, derived from it by the system's own framing rules:
//   line      octets the system put on the serial line (SL_DRV's decoder reads them)
//   cmipc     frames the system sent (layer 3 of the server reads them)
//   cmipc-out frames the server sent to the system
//   answers   data messages of the system (code, length, data: the manager's link reads them)
//   requests  data messages of the manager (the server passes them on)
//   to-manager link frames the server sends a manager (header and data message)
//   to-server  link frames a manager sends the server (data and channel requests)
//   capi      CAPI messages as the CAPI stand-in handed them out (CAPI_STANDIN_RECORD),
//             a data indication followed by its data block
#pragma once
#include "Mutator.h"
#include <string>

namespace fuzz {

// The entries of one kind from every *.rec file in folder (duplicates dropped).
std::vector<Bytes> LoadCorpus(const std::string& folder, const std::string& kind);

// The folder of the recordings beside the test programs (FUZZ_CORPUS overrides).
std::string CorpusFolder();

}  // namespace fuzz
