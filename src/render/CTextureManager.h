#ifndef MARTEN_CTEXTUREMANAGER_H
#define MARTEN_CTEXTUREMANAGER_H

#include <string>
#include <vector>

class CTexture;

// Register of every texture made from an image; it refers to textures, it
// never owns them.
class CTextureManager {
public:
    // An empty register. The engine makes one (the global textureManager).
    CTextureManager();

    // Loads every registered texture again from its file.
    void reloadAll();
    // Hot reload: loads again every texture made from the file `key` (a
    // CFileWatcher::key), keeping the size it is drawn at; a picture that
    // does not decode keeps the last good texture.
    void reloadFile(const std::string& key);
    // Registers a texture (CTexture does it itself when it uploads); a
    // texture with the same OpenGL name is registered once.
    void addTexture(CTexture* texture);

    // A texture that is destroyed leaves the register, so reloadAll never
    // reaches a dead object.
    void removeTexture(const CTexture* texture);

    // The registered textures (not owned).
    //@{
    int getTextureCount() const { return static_cast<int>(textures.size()); }
    const std::vector<CTexture*>& getTextures() const { return textures; }
    //@}

private:
    std::vector<CTexture*> textures;
};

#endif
