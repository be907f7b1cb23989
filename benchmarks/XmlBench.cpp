// XML reading: the engine's XML reader (the one its XML model loader uses)
// against pugixml's load_buffer on a model of about 10 MB in the engine's
// format, and the whole model load against pugixml plus walking its tree
// into the same records.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "BenchData.h"
#include "Compare.h"
#include "formats/CTObjectLoader.h"
#include "formats/XmlNode.h"

namespace {

// The model is built once, on the first call, and every benchmark shares it, so making it stays
// out of the timed loops; 10 << 20 asks for 10,485,760 bytes.
const std::string& model() {
    static const std::string text = [] {
        const benchdata::Bytes bytes = benchdata::makeXmlModel(size_t(10) << 20);
        return std::string(bytes.begin(), bytes.end());
    }();
    return text;
}

void setBytes(benchmark::State& state) {
    // Throughput is the iteration count times the model's size, so it reads as XML bytes per
    // second; the MB counter divides by 1e6, so about 10.5 for the requested size.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(model().size()));
    state.counters["MB"] = static_cast<double>(model().size()) / 1e6;
}

// The engine reads from a stream over the file's bytes, as its loader does.
void BM_XmlRead_ours(benchmark::State& state) {
    const std::string& text = model();
    for (auto _ : state) {
        // A new stream is needed on each pass because reading uses it up; building it copies the
        // text, and that copy is inside the timed loop.
        std::istringstream stream(text);
        // Passing the result's pointer keeps the read from being optimised away.
        benchmark::DoNotOptimize(readDocument(stream).get());
    }
    setBytes(state);
}

void BM_XmlRead_pugixml(benchmark::State& state) {
    const std::string& text = model();
    for (auto _ : state) {
        // Declared inside the loop, so each pass also pays for freeing the tree, as the engine's
        // pass does.
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        // A failed parse stops this benchmark with pugixml's message, and returning skips
        // setBytes.
        if (!result) return state.SkipWithError(result.description());
        // Reading the first child makes the loaded tree observable.
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    setBytes(state);
}

// Discards every message and answers every texture request with -1, so the load does no texture
// work of its own.
class NullSink : public TObjectSink {
public:
    void print(const std::string&) override {}
    int32_t loadTexture(const std::string&) override { return -1; }
};

void BM_XmlModel_ours(benchmark::State& state) {
    const std::string& text = model();
    NullSink sink;
    // One loader serves all passes; only load runs inside the loop.
    CTObjectLoader loader(sink);
    for (auto _ : state) {
        std::istringstream stream(text);
        const TModel m = loader.load(stream, "big.xml");
        // A non-empty error ends the run with that text.
        if (!m.error.empty()) return state.SkipWithError(m.error.c_str());
        benchmark::DoNotOptimize(m.meshes.data());
    }
    setBytes(state);
}

// pugixml's tree walked into the engine's records: what a loader on
// pugixml would do (no normals, bounds or checks).
void BM_XmlModel_pugixml(benchmark::State& state) {
    const std::string& text = model();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_buffer(text.data(), text.size())) return state.SkipWithError("pugixml refuses it");
        TModel m;
        // In pugixml a missing child is an empty node whose children() yields nothing, so a wrong
        // root gives zero meshes rather than an error.
        const pugi::xml_node modelNode = document.child("martenmodel").child("model");
        for (const pugi::xml_node object : modelNode.children("object")) {
            TMesh mesh;
            // as_int gives 0 for a missing attribute; these counts only size the reserves.
            mesh.vertexCount = object.attribute("numvertices").as_int();
            mesh.faceCount = object.attribute("numfaces").as_int();
            mesh.vertices.reserve(static_cast<size_t>(mesh.vertexCount));
            mesh.faces.reserve(static_cast<size_t>(mesh.faceCount));
            for (const pugi::xml_node v : object.children("vertex")) {
                TVertex out;
                out.x = v.attribute("x").as_float();
                out.y = v.attribute("y").as_float();
                out.z = v.attribute("z").as_float();
                // A missing u0 or v0 becomes -1, and a missing d below becomes -1 as well.
                out.uv[0][0] = v.attribute("u0").as_float(-1);
                out.uv[0][1] = v.attribute("v0").as_float(-1);
                mesh.vertices.push_back(out);
            }
            for (const pugi::xml_node f : object.children("face")) {
                TFace face;
                face.a = f.attribute("a").as_int();
                face.b = f.attribute("b").as_int();
                face.c = f.attribute("c").as_int();
                face.d = f.attribute("d").as_int(-1);
                face.materialIndex = f.attribute("materialindex").as_int();
                face.parallaxMapIndex = f.attribute("parallaxmapindex").as_int();
                mesh.faces.push_back(face);
            }
            // Moving the mesh avoids copying its vectors.
            m.meshes.push_back(std::move(mesh));
        }
        benchmark::DoNotOptimize(m.meshes.data());
    }
    setBytes(state);
}

}  // namespace

// UseRealTime measures wall time and adds the /real_time suffix that the comparisons below name.
BENCHMARK(BM_XmlRead_ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlRead_pugixml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlModel_ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlModel_pugixml)->Unit(benchmark::kMillisecond)->UseRealTime();

MARTEN_COMPARE("XML reader, 10 MB model", "BM_XmlRead_ours/real_time", "pugixml load_buffer",
               "BM_XmlRead_pugixml/real_time", "ms");
MARTEN_COMPARE("XML model load, 10 MB", "BM_XmlModel_ours/real_time", "pugixml + tree walk",
               "BM_XmlModel_pugixml/real_time", "ms");
