#include "render/CTextureManager.h"

#include "render/CTexture.h"

CTextureManager::CTextureManager() = default;

void CTextureManager::reloadAll() {
    // reload() may register again (it finds itself), so walk by index.
    for (size_t i = 0; i < textures.size(); ++i) textures[i]->reload();
}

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
