#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/bmp.h"

// texture() in the same module uploads; the fuzzer never calls it, but the
// link needs the uploader without OpenGL.
unsigned int uploadTexelImage(const TexelImage&) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkTexels(bmp::decode(data, size, "fuzz.bmp"));
    return 0;
}
