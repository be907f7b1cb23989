#ifndef MARTEN_GEN_FONTSET_H
#define MARTEN_GEN_FONTSET_H

#include <memory>

#include "FontFace.h"

// The faces every painter may use, loaded once.
class FontSet {
public:
    // Throws std::runtime_error when a face is missing.
    FontSet();

    const FontFace& sans() const { return *sansFace; }
    const FontFace& sansBold() const { return *sansBoldFace; }
    const FontFace& serif() const { return *serifFace; }
    const FontFace& serifBold() const { return *serifBoldFace; }

private:
    std::unique_ptr<FontFace> sansFace;
    std::unique_ptr<FontFace> sansBoldFace;
    std::unique_ptr<FontFace> serifFace;
    std::unique_ptr<FontFace> serifBoldFace;
};

#endif
