// libFuzzer target on the copy of the frame check with its planted over-read
// (tests/PlantedOverRead.h): the native sanitizer build must report it.
#include "../tests/PlantedOverRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> message;
    PlantedCheckFrame(data, int(size), message);
    return 0;
}
