#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/TgaDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoded(decodeTGA(data, size, "fuzz.tga"));
    return 0;
}
