/*
 * Decodes every fuzz input as BMP and demands three channels or a message.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "image/BmpDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoded(decodeBMP(data, size, "fuzz.bmp"), 3);
    return 0;
}
