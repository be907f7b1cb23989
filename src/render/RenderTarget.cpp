/*
 * Binds the framebuffer, clears and sets the viewport, each after flushing the sprite batch, whose
 * quads must land in the target and viewport current when they were added.
 */
#include "render/RenderTarget.h"

#include "platform/GL.h"
#include "render/GLState.h"
#include "render/SpriteBatch.h"

void RenderTarget::bindFramebuffer(unsigned int framebuffer) {
    SpriteBatch::flush();
    // Where the framebuffer-object entry point is not loaded, the bind is skipped and drawing
    // stays where it was.
    if (glBindFramebufferEXT) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
}

void RenderTarget::clear(bool colour, bool depth, bool stencil) {
    const GLbitfield mask = (colour ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u) |
                            (stencil ? GL_STENCIL_BUFFER_BIT : 0u);
    if (mask == 0) return;
    SpriteBatch::flush();
    glClear(mask);
    if (stencil) GLState::stencilCleared();
}

void RenderTarget::setViewport(int x, int y, int width, int height) {
    SpriteBatch::flush();
    glViewport(x, y, width, height);
}
