/*
 * Holds the engine's built-in GLSL programs in a fixed table order, so a kind number indexes both
 * the table and the pointer list. loadDefaultShaders walks the table, loads each file pair (moved
 * to the ES folder in browser builds) and appends the shader through addShader, which keeps
 * ownership in owned and a raw pointer in shaders. getShader hands out the address of a slot so
 * callers can read it at each draw. reloadFile rebuilds shaders in place, so those slots keep
 * pointing at the same objects.
 */
#include "render/CShaderManager.h"

#include <cstdio>
#include <string>

#include "core/CConsole.h"
#include "render/CShader.h"

namespace {
// One table row: the progress text printed before loading, then the two relative shader paths.
struct BuiltIn {
    const char* message;
    const char* vertexFile;
    const char* fragmentFile;
};

// Row order fixes each shader's kind: the first row is kind 0, and so on, so inserting or
// reordering rows renumbers every later kind.
const BuiltIn builtIns[] = {
    {"Loading simple texture shader...", "shaders/simpleTexture.vert", "shaders/simpleTexture.frag"},
    {"Loading simple color shader...", "shaders/color.vert", "shaders/color.frag"},
    {"Loading color with texture shader...", "shaders/colorWithTex.vert", "shaders/colorWithTex.frag"},
    {"Loading heightmap texture shader...", "shaders/hfield.vert", "shaders/hfield.frag"},
    {"Loading Directional Per Pixel Diffuse lightning shader...", "shaders/dirPerPixel.vert",
     "shaders/dirPerPixel.frag"},
    {"Loading Directional Per Vertex Diffuse lightning shader...", "shaders/dirPerVertex.vert",
     "shaders/dirPerVertex.frag"},
    {"Loading Point Per Pixel lightning shader...", "shaders/pointlight.vert", "shaders/pointlight.frag"},
    {"Loading Spot Per Pixel lightning shader...", "shaders/spotlight.vert", "shaders/spotlight.frag"},
    {"Loading Toon shader...", "shaders/toonf2.vert", "shaders/toonf2.frag"},
    {"Loading vertex diffuse light with texture shader...", "shaders/dirPerVertexTEX.vert",
     "shaders/dirPerVertexTEX.frag"},
    {"Loading pixel diffuse light with texture shader...", "shaders/dirPerPixelTEX.vert",
     "shaders/dirPerPixelTEX.frag"},
    {"Loading shadow mapping shader...", "shaders/ShadowMapping.vert", "shaders/ShadowMapping.frag"},
    {"Loading shadow mapping pcf shader...", "shaders/ShadowMappingPCF.vert", "shaders/ShadowMappingPCF.frag"},
    {"Loading parallax map shader...", "shaders/parallax3.vert", "shaders/parallax3.frag"},
};


// The browser's OpenGL ES 2 lacks the desktop built-ins the programs read
// (light 0, the normal matrix, depth-compare samplers): it loads their GLSL
// ES counterparts of the same names from shaders/es/.
std::string backendFile(const std::string& file) {
#ifdef __EMSCRIPTEN__
    const std::string folder = "shaders/";
    // Only names starting with "shaders/" are remapped: "shaders/color.vert" becomes
    // "shaders/es/color.vert"; other names pass through unchanged.
    if (file.compare(0, folder.size(), folder) == 0) return folder + "es/" + file.substr(folder.size());
#endif
    return file;
}
}

// Reserving exactly the table's size lets the built-ins be appended without reallocating, so slot
// addresses from getShader stay fixed; appending past that count reallocates the list.
CShaderManager::CShaderManager() { shaders.reserve(sizeof builtIns / sizeof builtIns[0]); }

CShaderManager::~CShaderManager() = default;

void CShaderManager::addShader(std::unique_ptr<CShader> shader) {
    // The raw pointer is taken before the move empties the unique_ptr.
    shaders.push_back(shader.get());
    owned.push_back(std::move(shader));
}

void CShaderManager::loadDefaultShaders() {
    CConsole::progress("-------------========= Loading built in shaders ==========------------\n\n");
    for (const BuiltIn& b : builtIns) {
        CConsole::progressf("%s\n", b.message);
        auto shader = std::make_unique<CShader>();
        // load takes the fragment file first, the reverse of the table's column order.
        shader->load(backendFile(b.fragmentFile), backendFile(b.vertexFile));
        // A shader whose build failed is still added with program 0, so kinds stay aligned with
        // the table rows.
        addShader(std::move(shader));
    }
}

CShader** CShaderManager::getShader(unsigned int kind) {
    if (kind >= shaders.size()) {
        // The shared empty slot is reset on every call, so a pointer a caller earlier wrote
        // through it does not survive.
        noShader = nullptr;
        return &noShader;
    }
    return &shaders[kind];
}

CShader* CShaderManager::getBuiltShader(unsigned int kind) {
    CShader* shader = *getShader(kind);
    // Null both for a kind outside the list and for a shader whose program did not build.
    return shader && shader->getProgram() != 0 ? shader : nullptr;
}

void CShaderManager::reloadFile(const std::string& key) {
    // Every shader that uses the file is rebuilt, so a file shared by several programs rebuilds
    // each of them.
    for (const auto& shader : owned)
        if (shader->usesFile(key)) shader->reload();
}
