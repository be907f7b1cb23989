#ifndef MARTEN_CTEXTURE_H
#define MARTEN_CTEXTURE_H

#include <string>

#include "platform/GL.h"
#include "platform/SDL.h"
#include "Basic/CVector2.h"

class CShader;
struct DecodedImage;

// The part of a texture to draw, as fractions; top and bottom are measured
// from the image's bottom edge.
struct TextureRegion {
    // Edges as fractions 0 to 1 of the image: {1, 1, 0, 0} is all of it,
    // {1, 0.5, 0, 0} its left half.
    //@{
    float top;
    float right;
    float bottom;
    float left;
    //@}
};

// One OpenGL texture made from an image file, drawn as a textured quad
// through the simple texture shader.
//
// What a draw leaves behind: the current colour white, the texture bound on
// unit 0 (the active unit), and
// - outside a Run, no program bound (the fixed pipeline), as before the draw;
// - inside a Run, the simple texture shader still bound, for the next draw
//   to use as it is; the Run puts back the program it found when it ends.
class CTexture {
public:
    // A run of texture draws sharing one program: while one lives, the draws
    // leave the simple texture shader bound instead of unbinding it after
    // every quad (on a software rasteriser, switching the program costs many
    // times the quad), and their quads are gathered in the SpriteBatch, to be
    // drawn in one call when anything else is drawn or changes OpenGL's
    // state through the renderer (another texture or tint, a font, a clear,
    // the swap), or when the run ends. The picture is the one the draws make
    // one at a time; code that calls OpenGL itself inside a run calls
    // SpriteBatch::flush() first. Turned draws and wireframe outlines
    // (Batcher::setOutlines) draw one at a time.
    //
    // When the run ends, the program in use when it began is bound again, so
    // after the run OpenGL is as the same draws outside a run would leave it.
    // Runs nest. Drawing other than texture draws may go inside a run only if
    // it binds the program it needs (fonts and bounding boxes do); an
    // untextured Batcher quad would pick up the texture shader.
    class Run {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // The innermost run alive, or null.
        static const Run* innermost();
        // The program in use when the run began.
        GLhandleARB programBefore() const { return before; }

    private:
        GLhandleARB before;
        const Run* outer;
    };

    // No image: id 0, 0 x 0.
    CTexture();
    // Loads an image file (PNG, TGA, BMP, PCX, JPEG...; a relative name
    // under the resource root) into a mipmapped texture; the size is the
    // image's in pixels. A file that cannot be read prints "Failed to load the
    // image: NAME" and leaves id 0 (drawing then shows an untextured quad).
    // Needs the window (Engine::setVideoMode). With --watch the file is
    // reloaded when it changes.
    explicit CTexture(const std::string& fileName);
    // The same with the opacity draw() uses (0 to 1).
    CTexture(const std::string& fileName, float alpha);
    // Deletes the OpenGL texture.
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // Loads the file again (hot reload); a failed load keeps the old image.
    void reload();
    // Drawn size in pixels (the image's unless set).
    //@{
    float getWidth() const;
    float getHeight() const;
    //@}
    // Loads an image file as the constructor does, replacing id and size.
    void loadTexture(const std::string& fileName);
    // Uploads an SDL surface of any layout and frees it.
    void createFromSurface(SDL_Surface* surface);
    // Binds the texture and turns the current matrix by `angle` degrees for
    // a quad of `region`; draw calls it. `scale` and the position are not
    // used.
    //@{
    void applyRotation(float scale, float angle, const CVector2& position, TextureRegion region);
    void applyRotation(float scale, float angle, float x, float y, TextureRegion region);
    //@}
    // Draws the picture with its top left corner at `position` (pixels, 2D
    // mode); scale multiplies the size, angle turns
    // the quad by that many degrees (clockwise on screen, y being down), and
    // r, g, b, a (0 to 1) multiply the picture's colours and opacity. The
    // state left behind: see the class comment.
    void draw(const CVector2& position, float scale, float angle, float r, float g, float b, float a);
    // Draws the picture at its own x, y with its alpha, unscaled and upright.
    void draw();
    // Draws only `region` of the picture, at its own size (region width x
    // image width...), top left corner at the position; the other arguments
    // as draw's.
    //@{
    void drawRegion(const CVector2& position, TextureRegion region, float scale, float angle, float r, float g,
                    float b, float a);
    void drawRegion(float x, float y, TextureRegion region, float scale, float angle, float r, float g, float b,
                    float a);
    //@}
    // draw at (x, y); the form without `a` uses the texture's alpha.
    //@{
    void draw(float x, float y, float scale, float angle, float r, float g, float b, float a);
    void draw(float x, float y, float scale, float angle, float r, float g, float b);
    //@}
    // Changes the drawn size in pixels (the image is stretched).
    //@{
    void setWidth(float w);
    void setHeight(float h);
    //@}
    // Opacity (0 to 1) used by draw() and the draw without `a`.
    //@{
    float getAlpha() const;
    void setAlpha(float a);
    //@}

    // Uploads already decoded pixels (the pure decoders' output).
    void createFromImage(const DecodedImage& image);

    // OpenGL texture name, owned; 0 when no image is loaded.
    GLuint id = 0;
    // The file the image came from; empty when none loaded.
    std::string fileName;
    // Drawn size in pixels.
    //@{
    float width = 0;
    float height = 0;
    //@}
    // Where draw() puts the top left corner, in pixels (also the position
    // inside a window or parallax layer).
    //@{
    float x = 0;
    float y = 0;
    //@}
    // Opacity for draw(), 0 to 1.
    float alpha = 1.0f;
    // The shader manager's slot of the simple texture shader (not owned);
    // null while no image is loaded.
    CShader** shader = nullptr;

private:
    void drawQuad(float x, float y, const TextureRegion* region, float scale, float angle, float r, float g, float b,
                  float a);
    void setColorUniform(float r, float g, float b, float a);
    void finishDraw();
    // Whether a draw turned by `angle` now joins the sprite batch instead of
    // drawing at once.
    bool gathers(float angle) const;
    // Adds the unturned quad (x, y, u, v per corner) placed as drawQuad
    // places it.
    void gather(const float (*quad)[4], float px, float py, float scale) const;
};

#endif
