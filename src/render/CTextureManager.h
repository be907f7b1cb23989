#ifndef MARTEN_CTEXTUREMANAGER_H
#define MARTEN_CTEXTUREMANAGER_H

#include <vector>

class CTexture;

// Register of every texture made from an image; it refers to textures, it
// never owns them.
class CTextureManager {
public:
    CTextureManager();

    void reloadAll();
    void addTexture(CTexture* texture);

    // A texture that is destroyed leaves the register, so reloadAll never
    // reaches a dead object.
    void removeTexture(const CTexture* texture);

    int getTextureCount() const { return static_cast<int>(textures.size()); }
    const std::vector<CTexture*>& getTextures() const { return textures; }

private:
    std::vector<CTexture*> textures;
};

#endif
