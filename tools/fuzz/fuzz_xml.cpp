#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "formats/XmlError.h"
#include "formats/XmlNode.h"

// The reader either builds a tree or throws its own error, nothing else.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto root = readDocument(stream);
        std::ostringstream out;
        root->write(out);
    } catch (const XmlError&) {
    }
    return 0;
}
