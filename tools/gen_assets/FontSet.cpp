/*
 * Loads the four DejaVu faces from the system font folders; a missing file makes construction
 * throw.
 */
#include "FontSet.h"

FontSet::FontSet()
    : sansFace(std::make_unique<FontFace>(FontFace::locate("DejaVuSans.ttf"))),
      sansBoldFace(std::make_unique<FontFace>(FontFace::locate("DejaVuSans-Bold.ttf"))),
      serifFace(std::make_unique<FontFace>(FontFace::locate("DejaVuSerif.ttf"))),
      serifBoldFace(std::make_unique<FontFace>(FontFace::locate("DejaVuSerif-Bold.ttf"))) {}
