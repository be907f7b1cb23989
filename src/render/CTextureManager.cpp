/*
 * Keeps a list of CTexture pointers it does not own, adds a texture only when no listed one has
 * the same OpenGL name, and drops one on request. Reloading either walks the whole list or only
 * the textures whose resolved file maps to a given file-watcher key.
 */
#include "render/CTextureManager.h"

#include <cstdio>

#include "core/CConsole.h"
#include "core/CFileWatcher.h"
#include "image/ResourcePath.h"
#include "render/CTexture.h"

CTextureManager::CTextureManager() = default;

void CTextureManager::reloadAll() {
    // reload() may register again (it finds itself), so walk by index.
    for (size_t i = 0; i < textures.size(); ++i) textures[i]->reload();
}

// Textures are compared by OpenGL name, not by pointer: if one listed texture already holds name
// 7, a second texture with name 7 is not added.
void CTextureManager::addTexture(CTexture* texture) {
    for (const CTexture* t : textures)
        if (t->id == texture->id) return;
    textures.push_back(texture);
}

void CTextureManager::removeTexture(const CTexture* texture) {
    for (auto it = textures.begin(); it != textures.end(); ++it) {
        if (*it == texture) {
            textures.erase(it);
            break;
        }
    }
}

// Walks a copy of the list because reload() may register the texture again and grow the live one.
// An id that does not change after reload() is taken as a load that kept the old image, so nothing
// is restored or printed. A new id gets back the width and height the texture was drawn at, so a
// size set with setWidth or setHeight survives the reload.
void CTextureManager::reloadFile(const std::string& key) {
    const std::vector<CTexture*> current = textures;
    for (CTexture* texture : current) {
        if (texture->fileName.empty() || CFileWatcher::key(ResourcePath::resolve(texture->fileName)) != key) continue;
        const GLuint old = texture->id;
        const float width = texture->width, height = texture->height;
        texture->reload();
        if (texture->id == old) continue;
        texture->width = width;
        texture->height = height;
        CConsole::progressf("\nReloaded texture: %s\n", texture->fileName.c_str());
    }
}
