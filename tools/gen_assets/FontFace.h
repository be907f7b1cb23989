#ifndef MARTEN_GEN_FONTFACE_H
#define MARTEN_GEN_FONTFACE_H

#include <memory>
#include <string>

#include "Mask.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// One TrueType face loaded with FreeType, rendering glyphs and strings into
// coverage masks.
class FontFace {
public:
    struct Glyph {
        Mask coverage;
        int left = 0;     // pixels from the pen to the bitmap's left edge
        int top = 0;      // pixels from the baseline up to the bitmap's top edge
        float advance = 0.0f;
    };

    struct Text {
        Mask coverage;
        float originX = 0.0f;  // pen start inside the mask
        float baseline = 0.0f; // baseline row inside the mask
        float advance = 0.0f;  // pen travel of the whole string
    };

    // Throws std::runtime_error when the file cannot be opened as a font.
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Full path of a font file from the usual system font folders; throws
    // std::runtime_error naming the file when none holds it.
    static std::string locate(const std::string& fileName);

    bool hasGlyph(char32_t code) const;
    // hinted: snap to the pixel grid (small text); shiftX: sub-pixel offset;
    // xScale widens (> 1) or narrows the glyph.
    Glyph glyph(char32_t code, float pixelSize, bool hinted, float shiftX = 0.0f, float xScale = 1.0f) const;
    // A UTF-8 string, unhinted, with sub-pixel pen positions and kerning.
    Text text(const std::string& utf8, float pixelSize, float tracking = 0.0f) const;

private:
    void setSize(float pixelSize) const;

    struct LibraryDeleter {
        void operator()(FT_LibraryRec_* lib) const;
    };
    struct FaceDeleter {
        void operator()(FT_FaceRec_* face) const;
    };
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library;
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
};

#endif
