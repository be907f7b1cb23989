#ifndef MARTEN_GEN_EFFECTART_H
#define MARTEN_GEN_EFFECTART_H

#include "Canvas.h"

// Particle textures. All are white or nearly so: the particle systems tint
// them with their own colours.
class EffectArt {
public:
    // Soft round blob, alpha falling off from the centre (fire, sparks).
    static Canvas particle();
    // Lumpy smoke puff.
    static Canvas smoke();
    // Rain streak for the tall, thin quads of the rain system.
    static Canvas rain();
};

#endif
