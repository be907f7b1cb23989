#ifndef MARTEN_CGRAPHICSSERVICES_H
#define MARTEN_CGRAPHICSSERVICES_H

#include <string>

class CVector3;

// What the utilities need from the renderer: image files made into OpenGL
// textures, and three debug drawings. Core sits below the renderer, so
// CUtils reaches them through this interface; the renderer implements it
// (render/UtilsGraphics) and the engine installs it at start-up.
// Texture names are OpenGL's (GLuint), 0 for none.
class CGraphicsServices {
public:
    virtual ~CGraphicsServices() = default;

    // CUtils::loadTexture: an image file in a new mipmapped texture, 0 on failure.
    virtual unsigned int loadTexture(const std::string& path) = 0;
    // CUtils::loadBMPTexture: a BMP file read through SDL, 0 on failure.
    virtual unsigned int loadBMPTexture(const std::string& path) = 0;
    // CUtils::drawCube: the coloured 2 x 2 x 2 cube centred on the position.
    virtual void drawCube(const CVector3& position) = 0;
    // CUtils::drawGrid: the grey 60 x 60 grid on the plane through the position.
    virtual void drawGrid(const CVector3& position) = 0;
    // CUtils::drawAxes: the x, y and z axes from the origin, red, green, blue.
    virtual void drawAxes() = 0;
};

#endif
