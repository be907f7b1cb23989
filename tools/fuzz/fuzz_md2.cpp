#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/CMD2Loader.h"

// The MD2 loader's promises: a message and an empty model, or one object per
// frame, all of frame 0's size, and faces that name vertices and texture
// coordinates that exist.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMD2Loader loader;
    tMD2Model model;
    if (!loader.importMD2(model, data, size, "fuzz.md2", "skin.bmp")) {
        if (loader.error().empty() || !model.objects.empty()) std::abort();
        return 0;
    }
    if (model.objects.empty() || model.objectCount != static_cast<int32_t>(model.objects.size())) std::abort();
    if (model.animationCount != static_cast<int32_t>(model.animations.size())) std::abort();
    const t3DObject& first = model.objects[0];
    for (const t3DObject& o : model.objects)
        if (o.vertices.size() != first.vertices.size() || o.normals.size() != o.vertices.size()) std::abort();
    for (const tFace& f : first.faces)
        for (int k = 0; k < 3; ++k) {
            if (f.vertIndex[k] < 0 || static_cast<size_t>(f.vertIndex[k]) >= first.vertices.size()) std::abort();
            if (f.coordIndex[k] < 0 || static_cast<size_t>(f.coordIndex[k]) >= first.texCoords.size()) std::abort();
        }
    return 0;
}
