// A libFuzzer target for one reader, named at build time by VONDO_FUZZ_FEED.
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VONDO_FUZZ_FEED(data, size);
    return 0;
}
