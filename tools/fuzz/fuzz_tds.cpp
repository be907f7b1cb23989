#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/CLoad3DS.h"

// The 3DS loader's promises: a message and an empty model, or a model whose
// faces name vertices of their own object, with one normal per vertex.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLoad3DS loader;
    t3DModel model;
    if (!loader.import3DS(model, data, size, "fuzz.3ds", true)) {
        if (loader.error().empty() || !model.objects.empty() || !model.materials.empty()) std::abort();
        return 0;
    }
    if (model.numOfObjects != static_cast<int32_t>(model.objects.size())) std::abort();
    if (model.numOfMaterials != static_cast<int32_t>(model.materials.size())) std::abort();
    for (const t3DObject& o : model.objects) {
        if (o.normals.size() != o.vertices.size() || o.vertexCount != static_cast<int32_t>(o.vertices.size())) std::abort();
        if (o.materialId >= model.numOfMaterials) std::abort();
        for (const tFace& f : o.faces)
            for (int32_t k : f.vertIndex)
                if (k < 0 || k >= o.vertexCount) std::abort();
        if (CLoad3DS::expandTexCoords(o).size() != o.faces.size() * 6) std::abort();
        if (CLoad3DS::expandPositions(o).size() != o.faces.size() * 9) std::abort();
    }
    return 0;
}
