#ifndef MARTEN_UTILSGRAPHICS_H
#define MARTEN_UTILSGRAPHICS_H

#include <map>
#include <string>

#include "core/CGraphicsServices.h"

// The renderer's side of CUtils: image files made into textures and the
// debug drawings. The engine installs the one instance in CUtils at start-up.
//
// Textures made by loadTexture are watched: with hot reload on, the engine
// hands every changed file to reloadFile, which loads the picture again into
// the same texture name, so the names callers keep stay valid.
class UtilsGraphics : public CGraphicsServices {
public:
    // The one instance (it lives as long as the program).
    static UtilsGraphics& instance();

    // By name: ".bmp" anywhere goes to the BMP reader, ".pcx" to the PCX
    // reader, anything else to SDL_image ("IMG Load utan..." then, and
    // "Failed to load the image: <path>" when it fails). Mipmapped, repeated.
    unsigned int loadTexture(const std::string& path) override;
    // Through ImageData::readBMP: "Loading Texture: <path>", modulated.
    unsigned int loadBMPTexture(const std::string& path) override;
    // The debug drawings: DebugDrawing's cube, grid and axes.
    //@{
    void drawCube(const CVector3& position) override;
    void drawGrid(const CVector3& position) override;
    void drawAxes() override;
    //@}

    // Loads again every texture loadTexture made from the file `key` names
    // (CFileWatcher::key form), in place, and says "Reloaded texture: <path>"
    // for each. A file that no longer decodes keeps the last good picture
    // (the loader has said why). Textures deleted since are skipped.
    void reloadFile(const std::string& key);
    // Deletes a texture loadTexture made and stops reloading it.
    void release(unsigned int texture);
    // Stops reloading every texture (their context is gone).
    void forgetAll();

private:
    // A texture as it was last filled: what tells it from another texture
    // that a deleted one's name went to since.
    struct Loaded {
        std::string path;
        int width = 0;
        int height = 0;
        int internalFormat = 0;
        int minFilter = 0;
    };
    static Loaded describe(unsigned int texture, const std::string& path);
    bool stillOurs(unsigned int texture, const Loaded& loaded) const;

    std::map<unsigned int, Loaded> loaded;
};

#endif
