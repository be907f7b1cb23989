/*
 * Each constructor fills the record's name arrays with 0xFF and then puts a NUL in the first byte,
 * so every name starts empty; a material's colour starts at zero.
 */
#include "formats/Structures.h"

#include <cstring>

tMaterialInfo::tMaterialInfo() {
    std::memset(name, 0xFF, sizeof name);
    std::memset(fileName, 0xFF, sizeof fileName);
    name[0] = 0;
    fileName[0] = 0;
    std::memset(color, 0, sizeof color);
}

t3DObject::t3DObject() {
    std::memset(name, 0xFF, sizeof name);
    name[0] = 0;
}

tAnimationInfo::tAnimationInfo() {
    std::memset(name, 0xFF, sizeof name);
    name[0] = 0;
}
