/*
 * Decodes every fuzz input as PCX and demands three channels or a message.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "image/PcxDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoded(decodePCX(data, size, "fuzz.pcx"), 3);
    return 0;
}
