#include "render/PixelRectangle.h"

#include "image/DecodedImage.h"
#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"
#include "render/TextureFactory.h"

PixelRectangle::~PixelRectangle() { deleteTexture(texture); }

void PixelRectangle::abandon() { texture = 0; }

void PixelRectangle::draw(float x, float y, float z, int width, int height, const uint8_t* rgb) {
    if (width <= 0 || height <= 0 || !rgb) return;
    // RGBA with alpha 1, as glDrawPixels makes RGB fragments: the texture
    // environment then replaces colour and alpha alike.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.channels = 4;
    image.pixels.swap(rgba);
    image.pixels.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        image.pixels[i * 4] = rgb[i * 3];
        image.pixels[i * 4 + 1] = rgb[i * 3 + 1];
        image.pixels[i * 4 + 2] = rgb[i * 3 + 2];
        image.pixels[i * 4 + 3] = 255;
    }

    GLState state;
    state.useProgram(0);
    state.activeTexture(GL_TEXTURE0_ARB);
    const GLuint bound = GLState::boundTexture2D();
    // One texel on each pixel: no filtering blends neighbours, and any size
    // is allowed clamped without mipmaps.
    TextureParams params;
    params.minFilter = params.magFilter = GL_NEAREST;
    params.wrapS = params.wrapT = GL_CLAMP_TO_EDGE;
    params.unpackAlignment = 0;
    params.name = texture;
    texture = makeTexture(image, params);
    image.pixels.swap(rgba);
    state.enable(GL_TEXTURE_2D);
    state.textureEnvMode(GL_REPLACE);

    // Window pixels, y up, through the viewport.
    GLint viewport[4];
    GLState::viewport(viewport);
    const MatrixStack::Mode mode = MatrixStack::currentMode();
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::push();
    MatrixStack::identity();
    MatrixStack::ortho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    MatrixStack::mode(MatrixStack::MODELVIEW);
    MatrixStack::push();
    MatrixStack::identity();
    const float right = x + static_cast<float>(width);
    const float top = y + static_cast<float>(height);
    // The orthographic projection turns eye z into device z negated.
    Batcher::begin(Batcher::QUADS);
    Batcher::texCoord(0, 0); Batcher::vertex(x, y, -z);
    Batcher::texCoord(1, 0); Batcher::vertex(right, y, -z);
    Batcher::texCoord(1, 1); Batcher::vertex(right, top, -z);
    Batcher::texCoord(0, 1); Batcher::vertex(x, top, -z);
    Batcher::end();
    MatrixStack::pop();
    MatrixStack::mode(MatrixStack::PROJECTION);
    MatrixStack::pop();
    MatrixStack::mode(mode);
    GLState(GLState::KEEP).bindTexture2D(bound);
}
