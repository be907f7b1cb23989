#ifndef MARTEN_GEN_ASSETCHECKS_H
#define MARTEN_GEN_ASSETCHECKS_H

#include <functional>
#include <string>
#include <vector>

#include "RawImage.h"

// Checks run on the pictures of one asset group as read back from disk.
// Each returns an empty string when it passes, else what is wrong.
using AssetCheck = std::function<std::string(const std::vector<RawImage>& images)>;

class AssetChecks {
public:
    // Every pixel fully opaque.
    static AssetCheck opaque();
    // The four corner pixels fully transparent (cursors, particles, buttons).
    static AssetCheck transparentCorners();
    // Visible-pixel share between the given fractions of the picture.
    static AssetCheck coverageBetween(float minShare, float maxShare);
    // Consecutive frames of an animation are not identical.
    static AssetCheck framesDiffer();
    // Neighbouring tiles meet without a visible seam: the mean step across
    // the join (colour weighted by coverage, 0..255) is at most maxStep larger
    // than the step between the last two columns or rows inside the tile.
    static AssetCheck seamLeftRight(int leftTile, int rightTile, float maxStep);
    static AssetCheck seamTopBottom(int topTile, int bottomTile, float maxStep);
    // RGB of all visible pixels is white (tintable glyph/particle pictures).
    static AssetCheck whiteColor();
    // The engine's glyph sheet layout.
    static AssetCheck fontSheet(bool whiteGlyphs);
};

#endif
