// marten_fill_floor [--2d-state] WIDTH HEIGHT LAYERS FRAMES [TEXTURE]
// The fill floor: the least a frame of K full-window alpha-blended textured
// quads can cost on this OpenGL. Each frame clears the window, draws LAYERS
// quads covering it with one texture (a fraction of a layer covers that
// part of the window's height, as a half-high tile does) (SRC_ALPHA, ONE_MINUS_SRC_ALPHA, the
// 2D applications' blending) and swaps; after FRAMES frames it prints the
// frame statistics line. Nothing else: no depth buffer, no shader of its own,
// no state changes between the quads.
//
// --2d-state: the same quads in the buffers and state of the engine's 2D
// mode: a 16-bit depth and 8-bit stencil buffer (what the 2D applications
// ask for), depth and stencil cleared with the colour (the two share one
// packed buffer, which one clear fills faster than depth alone), the depth
// test on with GL_ALWAYS and depth writes on (every fragment writes depth,
// as the engine's 2D fragments do), the scissor test on over the whole
// window, the same blending. What an application costs above this floor is
// its own.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include "FrameStats.h"

namespace {
int usage() {
    std::fprintf(stderr, "usage: marten_fill_floor [--2d-state] WIDTH HEIGHT LAYERS FRAMES [TEXTURE]\n");
    return 2;
}

// The picture as RGBA bytes, top row first, into a new texture.
GLuint loadTexture(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return 0;
    SDL_PixelFormat rgba{};
    rgba.BitsPerPixel = 32;
    rgba.BytesPerPixel = 4;
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    rgba.Rmask = little ? 0x000000ffu : 0xff000000u;
    rgba.Gmask = little ? 0x0000ff00u : 0x00ff0000u;
    rgba.Bmask = little ? 0x00ff0000u : 0x0000ff00u;
    rgba.Amask = little ? 0xff000000u : 0x000000ffu;
    rgba.Rshift = little ? 0 : 24;
    rgba.Gshift = little ? 8 : 16;
    rgba.Bshift = little ? 16 : 8;
    rgba.Ashift = little ? 24 : 0;
    SDL_Surface* converted = SDL_ConvertSurface(image, &rgba, SDL_SWSURFACE);
    SDL_FreeSurface(image);
    if (!converted) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, converted->pitch / 4);
    SDL_LockSurface(converted);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, converted->w, converted->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 converted->pixels);
    SDL_UnlockSurface(converted);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(converted);
    return id;
}
}

int main(int argc, char** argv) {
    const bool state2D = argc > 1 && std::string(argv[1]) == "--2d-state";
    if (state2D) {
        --argc;
        ++argv;
    }
    if (argc < 5 || argc > 6) return usage();
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const double layers = std::atof(argv[3]);
    const long frames = std::atol(argv[4]);
    const std::string texture = argc > 5 ? argv[5] : "Data/scroll/Background01_big_alpha.png";
    if (width <= 0 || height <= 0 || layers < 0 || frames <= 0) return usage();

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "marten_fill_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (state2D) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    }
    if (!SDL_SetVideoMode(width, height, 0, SDL_OPENGL)) {
        std::fprintf(stderr, "marten_fill_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const GLuint id = loadTexture(texture);
    if (!id) {
        std::fprintf(stderr, "marten_fill_floor: cannot load %s\n", texture.c_str());
        SDL_Quit();
        return 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLbitfield clearBits = GL_COLOR_BUFFER_BIT;
    if (state2D) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width, height);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        clearBits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);

    const float w = static_cast<float>(width), h = static_cast<float>(height);
    FrameStats stats(frames);
    for (long frame = 0; frame < frames; ++frame) {
        // The window's own events: a closed window ends the run early.
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        if (quit) break;
        glClear(clearBits);
        glBegin(GL_QUADS);
        for (double left = layers; left > 0; left -= 1) {
            const float part = left >= 1 ? 1.0f : static_cast<float>(left);
            glTexCoord2f(0, 0); glVertex2f(0, 0);
            glTexCoord2f(1, 0); glVertex2f(w, 0);
            glTexCoord2f(1, part); glVertex2f(w, h * part);
            glTexCoord2f(0, part); glVertex2f(0, h * part);
        }
        glEnd();
        SDL_GL_SwapBuffers();
        stats.swapped();
    }
    stats.print();
    glDeleteTextures(1, &id);
    SDL_Quit();
    return 0;
}
