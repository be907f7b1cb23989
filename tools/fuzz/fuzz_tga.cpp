/*
 * Decodes every fuzz input as TGA; three or four channels both pass the check.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "image/TgaDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoded(decodeTGA(data, size, "fuzz.tga"));
    return 0;
}
