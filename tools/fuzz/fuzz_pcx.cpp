#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/pcx.h"

// texture() in the same module uploads; the fuzzer never calls it, but the
// link needs the uploader without OpenGL.
unsigned int uploadTexelImage(const TexelImage&) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkTexels(pcx::decode(data, size, "fuzz.pcx"));
    return 0;
}
