/*
 * Loads each fuzz input as an XML model through a sink that prints nothing and answers -1 to every
 * texture request. It then aborts if a failed load kept meshes or if any face index falls outside
 * its mesh's vertices. Finally it runs tangent computation over the result with a callback that
 * does nothing.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "formats/CTObjectLoader.h"

namespace {

class NullSink : public TObjectSink {
public:
    void print(const std::string&) override {}
    int32_t loadTexture(const std::string&) override { return -1; }
};

}  // namespace

// A model either loads with every face inside its mesh or comes back empty with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NullSink sink;
    CTObjectLoader loader(sink);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    TModel model = loader.load(stream, "fuzz.xml");
    if (!model.error.empty() && !model.meshes.empty()) std::abort();
    for (const TMesh& mesh : model.meshes)
        for (const TFace& face : mesh.faces)
            for (int32_t index : {face.a, face.b, face.c})
                if (index < 0 || static_cast<size_t>(index) >= mesh.vertices.size()) std::abort();
    // This also runs when the load failed and the model is empty. The empty callback leaves only
    // the loader's own walk over faces and vertices under test.
    loader.computeTangents(model, [](const CVector3&, const CVector3&, const CVector3&, const CVector2&,
                                     const CVector2&, const CVector2&, CVector3&, CVector3&) {});
    return 0;
}
