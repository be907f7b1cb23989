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

    virtual unsigned int loadTexture(const std::string& path) = 0;
    virtual unsigned int loadBMPTexture(const std::string& path) = 0;
    virtual void drawCube(const CVector3& position) = 0;
    virtual void drawGrid(const CVector3& position) = 0;
    virtual void drawAxes() = 0;
};

#endif
