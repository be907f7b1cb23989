#ifndef MARTEN_GEN_FIGUREART_H
#define MARTEN_GEN_FIGUREART_H

#include <vector>

#include "Canvas.h"
#include "Writer3DS.h"
#include "WriterMD2.h"

// The sample models, built from simple solids: a knight for the 3DS loader
// and a small animated creature for the MD2 loader, with their pictures.
namespace FigureArt {

struct Knight {
    std::vector<Writer3DS::Material> materials;
    std::vector<Writer3DS::Mesh> meshes;
};

// Modelled z up, as modelling tools write 3DS files; the armour and the
// shield share the texture "crusader.jpg".
Knight crusader();
// The armour texture (64x64), stored beside the model as crusader.tga.
Canvas crusaderTexture();
// Frames stand01..stand20, then run01..run08; skin "hobgoblin.bmp".
WriterMD2::Model hobgoblin();
// The creature's skin (64x64).
Canvas hobgoblinSkin();

}  // namespace FigureArt

#endif
