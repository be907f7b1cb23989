// Model reading: the engine's 3DS, MD2 and OBJ parsers against assimp
// (ReadFileFromMemory, no post-processing) and Irrlicht's mesh loaders (a
// null-driver device reading a memory file, the mesh dropped from its cache
// after each read), on the same bytes: the generated models in Data/, real
// files of Debian's assimp-testmodels, and generated grids of 10k, 100k and
// 1M triangles to show how the cost grows (ns_per_tri counter).
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <irrlicht.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchData.h"
#include "Compare.h"
#include "formats/CLoad3DS.h"
#include "formats/CMD2Loader.h"
#include "formats/ObjParser.h"

using benchdata::Bytes;

namespace {

enum class Kind { TDS, MD2, OBJ };

const char* extension(Kind kind) { return kind == Kind::TDS ? "3ds" : kind == Kind::MD2 ? "md2" : "obj"; }

struct Case {
    std::string id;
    std::string label;
    Kind kind;
    std::function<Bytes()> make;
    bool big;
};

const Bytes& input(const Case& c) {
    static std::map<std::string, std::unique_ptr<Bytes>> made;
    auto& slot = made[c.id];
    if (!slot) slot = std::make_unique<Bytes>(c.make());
    return *slot;
}

// Reads the bytes with the engine's parser; the triangle count, or -1 with
// the reason when it refuses them.
int64_t readOurs(Kind kind, const Bytes& f, std::string* why = nullptr) {
    int64_t triangles = 0;
    switch (kind) {
    case Kind::TDS: {
        CLoad3DS loader;
        t3DModel model;
        if (!loader.import3DS(model, f.data(), f.size(), "bench.3ds", true)) {
            if (why) *why = loader.error();
            return -1;
        }
        for (const t3DObject& o : model.objects) triangles += o.faceCount;
        break;
    }
    case Kind::MD2: {
        CMD2Loader loader;
        tMD2Model model;
        if (!loader.importMD2(model, f.data(), f.size(), "bench.md2", "")) {
            if (why) *why = loader.error();
            return -1;
        }
        triangles = model.objects.empty() ? 0 : model.objects[0].faceCount;
        break;
    }
    case Kind::OBJ: {
        const ObjModel model = ObjParser::parse(f.data(), f.size());
        if (!model.error.empty()) {
            if (why) *why = model.error;
            return -1;
        }
        for (const t3DObject& o : model.objects) triangles += o.faceCount;
        break;
    }
    }
    return triangles;
}

void perTriangle(benchmark::State& state, int64_t triangles) {
    state.counters["tri"] = static_cast<double>(triangles);
    // Triangles per second, inverted and scaled: nanoseconds per triangle.
    state.counters["ns_per_tri"] =
        benchmark::Counter(1e-9 * static_cast<double>(triangles),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void runOurs(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    std::string why;
    const int64_t triangles = readOurs(c.kind, f, &why);
    if (triangles < 0) return state.SkipWithError(("ours refuses it: " + why).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(readOurs(c.kind, f));
    perTriangle(state, triangles);
}

int64_t sceneTriangles(const aiScene* scene) {
    int64_t n = 0;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) n += scene->mMeshes[i]->mNumFaces;
    return n;
}

void runAssimp(benchmark::State& state, const Case& c) {
    const Bytes& f = input(c);
    Assimp::Importer importer;
    const aiScene* probe = importer.ReadFileFromMemory(f.data(), f.size(), 0, extension(c.kind));
    if (!probe) return state.SkipWithError((std::string("assimp refuses it: ") + importer.GetErrorString()).c_str());
    const int64_t triangles = sceneTriangles(probe);
    importer.FreeScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(importer.ReadFileFromMemory(f.data(), f.size(), 0, extension(c.kind)));
        importer.FreeScene();
    }
    perTriangle(state, triangles);
}

// One null-driver device for the whole run; it opens no window.
irr::IrrlichtDevice* irrlicht() {
    static irr::IrrlichtDevice* device = [] {
        irr::IrrlichtDevice* d = irr::createDevice(irr::video::EDT_NULL);
        if (d) d->getLogger()->setLogLevel(irr::ELL_NONE);
        return d;
    }();
    return device;
}

// Reads the bytes as a file of that name and forgets the mesh again; its
// triangle count (first frame), or -1.
int64_t readIrrlicht(irr::IrrlichtDevice* device, const Bytes& f, const std::string& name) {
    irr::io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(
        const_cast<uint8_t*>(f.data()), static_cast<irr::s32>(f.size()), name.c_str(), false);
    irr::scene::ISceneManager* scene = device->getSceneManager();
    irr::scene::IAnimatedMesh* mesh = scene->getMesh(file);
    file->drop();
    if (!mesh) return -1;
    int64_t triangles = 0;
    irr::scene::IMesh* frame = mesh->getMesh(0);
    for (irr::u32 i = 0; frame && i < frame->getMeshBufferCount(); ++i)
        triangles += frame->getMeshBuffer(i)->getIndexCount() / 3;
    scene->getMeshCache()->removeMesh(mesh);
    return triangles;
}

// Irrlicht 1.8's 3DS loader never returns on some files (a keyframer
// header without its name string, as the engine's generator writes it): the
// first read of each file runs in a child process, which is killed when it
// takes more than ten seconds. 0 read, 1 refused, 2 hung.
int probeIrrlichtInChild(const Bytes& f, const std::string& name) {
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) _exit(readIrrlicht(irrlicht(), f, name) >= 0 ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

void runIrrlicht(benchmark::State& state, const Case& c) {
    irr::IrrlichtDevice* device = irrlicht();
    if (!device) return state.SkipWithError("Irrlicht's null device did not start");
    const Bytes& f = input(c);
    const std::string name = "bench_" + c.id + "." + extension(c.kind);
    static std::map<std::string, int> probed;
    if (!probed.count(c.id)) probed[c.id] = probeIrrlichtInChild(f, name);
    if (probed[c.id] == 2) return state.SkipWithError("Irrlicht does not return on it (killed after 10 s)");
    const int64_t triangles = readIrrlicht(device, f, name);
    if (triangles < 0) return state.SkipWithError("Irrlicht refuses it");
    if (triangles == 0) return state.SkipWithError("Irrlicht reads no triangles from it");
    for (auto _ : state) benchmark::DoNotOptimize(readIrrlicht(device, f, name));
    perTriangle(state, triangles);
}

std::vector<Case> cases() {
    using namespace benchdata;
    std::vector<Case> all;
    const char* const sizeNames[] = {"10k", "100k", "1M"};
    const int sizes[] = {10000, 100000, 1000000};
    for (int i = 0; i < 3; ++i) {
        const int n = sizes[i];
        const std::string s = sizeNames[i];
        all.push_back({"3ds_" + s, "3DS grid " + s + " triangles", Kind::TDS, [n] { return make3DS(n); }, true});
        all.push_back({"md2_" + s, "MD2 grid " + s + " triangles", Kind::MD2, [n] { return makeMD2(n); }, true});
        all.push_back({"obj_" + s, "OBJ grid " + s + " triangles", Kind::OBJ, [n] { return makeOBJ(n); }, true});
    }
    // The generated models in Data/, then real files from assimp-testmodels
    // that the engine's parsers read.
    const std::string data = sourceDir() + "/Data/Models/";
    const std::string real = "/usr/share/assimp/models/";
    const struct {
        const char* id;
        std::string path;
        Kind kind;
    } files[] = {
        {"data_crusader_3ds", data + "crusader.3ds", Kind::TDS},
        {"data_tris_md2", data + "MD2/tris.md2", Kind::MD2},
        {"data_pillar_obj", data + "pillar.obj", Kind::OBJ},
        {"real_fels_3ds", real + "3DS/fels.3ds", Kind::TDS},
        {"real_test1_3ds", real + "3DS/test1.3ds", Kind::TDS},
        {"real_cubes_with_alpha_3ds", real + "3DS/cubes_with_alpha.3DS", Kind::TDS},
        {"real_faerie_md2", real + "MD2/faerie.md2", Kind::MD2},
        {"real_sydney_md2", real + "MD2/sydney.md2", Kind::MD2},
        {"real_spider_obj", real + "OBJ/spider.obj", Kind::OBJ},
        {"real_WusonOBJ_obj", real + "OBJ/WusonOBJ.obj", Kind::OBJ},
        {"real_regr01_obj", real + "OBJ/regr01.obj", Kind::OBJ},
    };
    for (const auto& f : files) {
        const Bytes bytes = readFile(f.path);
        if (bytes.empty() || readOurs(f.kind, bytes) < 0) continue;
        const std::string path = f.path;
        const std::string shortName = path.substr(path.rfind('/') + 1);
        std::string label = std::string(f.id).substr(0, 4) == "data" ? "Data/ " + shortName : shortName;
        // assimp reads only the first frame of an MD2 file (its default); the
        // engine and Irrlicht read them all.
        if (f.kind == Kind::MD2) label += " (all frames; assimp: frame 0 only)";
        all.push_back({f.id, label, f.kind, [path] { return readFile(path); }, false});
    }
    return all;
}

const bool registered = [] {
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        const std::string base = "BM_Model/";
        const std::string suffix = "/" + c.id + "/real_time";
        const std::string unit = c.big ? "ms" : "us";
        auto add = [&](const char* who, void (*fn)(benchmark::State&, const Case&)) {
            benchmark::RegisterBenchmark((base + who + "/" + c.id).c_str(), fn, std::cref(c))
                ->Unit(c.big ? benchmark::kMillisecond : benchmark::kMicrosecond)
                ->UseRealTime();
        };
        add("ours", runOurs);
        add("assimp", runAssimp);
        add("irrlicht", runIrrlicht);
        bench::comparisons().push_back({c.label, base + "ours" + suffix, "assimp", base + "assimp" + suffix, unit});
        bench::comparisons().push_back(
            {c.label, base + "ours" + suffix, "Irrlicht", base + "irrlicht" + suffix, unit});
    }
    return true;
}();

}  // namespace
