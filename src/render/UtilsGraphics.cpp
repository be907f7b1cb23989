/*
 * Turns image files into OpenGL textures for the utilities. For each texture that loadTexture
 * makes while file watching is on, it records the source path and the texture's level-0 size,
 * internal format and min filter. reloadFile finds records by their CFileWatcher key, checks
 * through stillOurs that each name still holds the texture that was recorded, and refills it in
 * place. Records that fail the check are erased only after the loop. The debug drawing calls go
 * straight to DebugDrawing.
 */
#include "render/UtilsGraphics.h"

#include <cstdio>
#include <vector>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "core/ImageData.h"
#include "image/ImageLoader.h"
#include "image/ResourcePath.h"
#include "render/DebugDrawing.h"
#include "render/GLState.h"
#include "render/TextureFactory.h"
#include "render/bmp.h"
#include "render/pcx.h"

namespace {

// The utilities' textures: mipmapped, linear within the nearest level.
TextureParams mipmapped() {
    TextureParams params;
    params.minFilter = GL_LINEAR_MIPMAP_NEAREST;
    params.mipmaps = true;
    params.anisotropy = true;
    return params;
}

// The picture of `path` in a new texture, or in `into` again; 0 (and
// nothing touched) when the file does not decode.
GLuint upload(const std::string& path, GLuint into) {
    // BMP and PCX files go to their own readers, which print their own messages and set their own
    // trilinear filter, so only the other formats get the utilities' parameters.
    const ImageDecoder decoder = ImageLoader::forUtilsTexture(path);
    if (decoder == ImageDecoder::BMP) return bmp::upload(bmp::read(path), into);
    if (decoder == ImageDecoder::PCX) return pcx::upload(pcx::read(path), into);

    const DecodedImage image = ImageLoader::decode(decoder, path);
    // Printed after decoding, whether or not the decode worked.
    CConsole::progress("IMG Load utan...\n");
    if (image.empty()) {
        std::printf("Failed to load the image: %s\n", path.c_str());
        return 0;
    }
    TextureParams params = mipmapped();
    params.name = into;
    return makeTexture(image, params);
}

// Returned as GLint so reloadFile can save it and bind it again afterwards.
GLint boundTexture() { return static_cast<GLint>(GLState::boundTexture2D()); }

}  // namespace

UtilsGraphics& UtilsGraphics::instance() {
    // A function-local static, built on the first call.
    static UtilsGraphics graphics;
    return graphics;
}

unsigned int UtilsGraphics::loadTexture(const std::string& path) {
    const GLuint texture = upload(path, 0);
    if (texture != 0) {
        // The resolved path is watched even with hot reload off; only a failed load is left
        // unwatched.
        CFileWatcher::watch(ResourcePath::resolve(path));
        // If the same name comes back from a later load, the assignment replaces the older record.
        if (CFileWatcher::isEnabled()) loaded[texture] = describe(texture, path);
    }
    return texture;
}

unsigned int UtilsGraphics::loadBMPTexture(const std::string& path) {
    CConsole::progressf("Loading Texture: %s\n", path.c_str());
    const ImageData image = ImageData::readBMP(path);
    if (image.data.empty()) return 0;
    DecodedImage pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.channels = image.channels;
    pixels.pixels = image.data;
    // The rows are taken as stored bottom row first. Nothing is recorded here, so these textures
    // are never reloaded.
    pixels.bottomRowFirst = true;
    TextureParams params = mipmapped();
    // With GL_MODULATE the texels are multiplied by the current colour.
    params.envMode = GL_MODULATE;
    return makeTexture(pixels, params);
}

void UtilsGraphics::drawCube(const CVector3& position) { DebugDrawing::cube(position); }
void UtilsGraphics::drawGrid(const CVector3& position) { DebugDrawing::grid(position); }
void UtilsGraphics::drawAxes() { DebugDrawing::axes(); }

UtilsGraphics::Loaded UtilsGraphics::describe(unsigned int texture, const std::string& path) {
    // Bound by the upload that made or refilled it.
    Loaded l;
    l.path = path;
    GLint value = 0;
    // glGetTexLevelParameteriv and glGetTexParameteriv read from the bound texture, so it is bound
    // first.
    GLState(GLState::KEEP).bindTexture2D(texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    l.width = value;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    l.height = value;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    l.internalFormat = value;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    l.minFilter = value;
    return l;
}

bool UtilsGraphics::stillOurs(unsigned int texture, const Loaded& l) const {
    // A deleted name fails here. A name that was given to a new texture passes, so the description
    // comparison catches it: a 256x256 texture whose name now holds a 64x64 one differs in width
    // and is dropped.
    if (!glIsTexture(texture)) return false;
    const Loaded now = describe(texture, l.path);
    return now.width == l.width && now.height == l.height && now.internalFormat == l.internalFormat &&
           now.minFilter == l.minFilter;
}

void UtilsGraphics::reloadFile(const std::string& key) {
    std::vector<unsigned int> stale;
    // describe and upload both bind the texture they work on, so the caller's binding is saved
    // first.
    const GLint bound = boundTexture();
    for (auto& [texture, l] : loaded) {
        // Resolved the same way as the path that loadTexture handed to CFileWatcher::watch.
        if (CFileWatcher::key(ResourcePath::resolve(l.path)) != key) continue;
        if (!stillOurs(texture, l)) {
            stale.push_back(texture);
            continue;
        }
        // A failed decode returns 0 before any GL call, so the texture and its record stay as they
        // were.
        if (upload(l.path, texture) == 0) continue;
        // The new file may differ in size or format. Without a fresh description, the next
        // stillOurs would take the texture for a stranger.
        l = describe(texture, l.path);
        CConsole::progressf("Reloaded texture: %s\n", l.path.c_str());
    }
    // A reload between two frames leaves the drawing's binding as it was.
    GLState(GLState::KEEP).bindTexture2D(static_cast<GLuint>(bound));
    // Erasing inside the range-for would invalidate the loop's iterator.
    for (unsigned int texture : stale) loaded.erase(texture);
}

void UtilsGraphics::release(unsigned int texture) {
    loaded.erase(texture);
    // Erasing a name that has no record does nothing, and name 0 is never deleted.
    if (texture != 0) deleteTexture(texture);
}

// Only the records go; no GL call is made.
void UtilsGraphics::forgetAll() { loaded.clear(); }
