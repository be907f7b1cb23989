#ifndef MARTEN_SPRITEBATCH_H
#define MARTEN_SPRITEBATCH_H

#include <cstddef>

#include "render/Batcher.h"

/// Textured quads held back to be drawn together. A software rasteriser sets
/// up every draw call at many times the cost of a small quad, so a thousand
/// sprites drawn as one call cost a fraction of a thousand calls.
///
/// The quads wait in eye space (the modelview already applied on the CPU)
/// under the OpenGL state current when they were added: whoever adds one has
/// set up the state it needs first (texture, program, uniforms, blending),
/// and everything in the renderer that draws, reads pixels or changes state
/// calls flush() before it does (the state module, the batcher, the
/// projection and texture stacks, meshes, pixel rectangles, clears, uniform
/// and texture uploads, texture deletion, the swap). So the quads land where
/// and under what they would have drawn one at a time, in the same order.
/// Changing the modelview needs no flush: the quads already carry theirs.
///
/// flush() draws them in one call (quads as OpenGL's own, or as indexed
/// triangles where the batcher draws BUFFERED), with the modelview set to the
/// identity for the call and put back after; OpenGL's current texture
/// coordinate ends as the last quad's last corner's, as drawing them one by
/// one would leave it.
class SpriteBatch {
public:
    /// Adds a quad: four corners in the quad's own order.
    static void add(const Batcher::TexturedVertex* corners);
    /// Quads waiting to be drawn.
    static size_t pending();
    /// Draws the waiting quads, if any; cheap when none wait.
    static void flush() {
        if (waiting) drawWaiting();
    }

private:
    static void drawWaiting();
    static inline bool waiting = false;
};

#endif
