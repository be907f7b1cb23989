/*
 * Builds the AssetCheck closures that validate pictures after they are read back from disk. Each
 * factory captures its parameters and returns a lambda that walks the image list and returns a
 * message for the first failing picture, or an empty string when all pass. The helpers in the
 * anonymous namespace locate interleaved 8-bit pixels by row-major offset and treat pictures
 * without a fourth channel as fully opaque. colorStep gives the two seam checks an on-screen
 * colour distance. Indices passed in are 0-based, but messages number pictures and tiles from 1;
 * fontSheet, unlike the others, gathers problems from every picture instead of stopping at the
 * first.
 */
#include "AssetChecks.h"

#include <cmath>
#include <cstdlib>

#include "FontSheet.h"

namespace {

// Pixels are row-major and interleaved, and nothing is bounds-checked, so x and y must lie inside
// the picture. Example: width 10 and 4 channels put pixel (2, 3) at byte (3*10+2)*4 = 128.
const std::uint8_t* pixelAt(const RawImage& img, int x, int y) {
    return img.pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(img.channels);
}

// Only a 4-channel picture has an alpha byte, so any other channel count reads as 255.
int alphaAt(const RawImage& img, int x, int y) { return img.channels == 4 ? pixelAt(img, x, y)[3] : 255; }

// Difference of two pixels as seen on screen: colour weighted by coverage
// (the colour of invisible pixels does not matter), plus the coverage itself.
float colorStep(const RawImage& img, const std::uint8_t* a, const std::uint8_t* b) {
    // Both pixels are read with img's channel count. Example: a = (255,0,0,255) and b =
    // (255,0,0,0) give aa 1 and ba 0, colour sum 255, plus 255 for coverage, so the step is 510/4
    // = 127.5.
    float aa = img.channels == 4 ? a[3] / 255.0f : 1.0f;
    float ba = img.channels == 4 ? b[3] / 255.0f : 1.0f;
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) sum += std::fabs(a[k] * aa - b[k] * ba);
    // Dividing by 4 averages the three colour terms and the coverage term, which keeps the result
    // in 0..255.
    return (sum + std::fabs(aa - ba) * 255.0f) / 4.0f;
}

} // namespace

// An empty list passes. Because alphaAt returns 255 for them, pictures without an alpha channel
// always pass.
AssetCheck AssetChecks::opaque() {
    return [](const std::vector<RawImage>& images) -> std::string {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const RawImage& img = images[i];
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    if (alphaAt(img, x, y) != 255) return "picture " + std::to_string(i + 1) + " is not opaque";
                }
            }
        }
        return "";
    };
}

// Only the four corner pixels are read. A 1-pixel-wide picture checks the same column twice. A
// picture without an alpha channel always fails, because its corners read as 255.
AssetCheck AssetChecks::transparentCorners() {
    return [](const std::vector<RawImage>& images) -> std::string {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const RawImage& img = images[i];
            int xs[2] = {0, img.width - 1};
            int ys[2] = {0, img.height - 1};
            for (int x : xs) {
                for (int y : ys) {
                    if (alphaAt(img, x, y) != 0) {
                        return "picture " + std::to_string(i + 1) + " has a visible corner pixel";
                    }
                }
            }
        }
        return "";
    };
}

// Alpha is summed as a fraction, so a half-transparent pixel counts half. Example: a 4x4 picture
// with 8 pixels at alpha 255 and 8 at 0 has share 0.5. Both bounds are inclusive.
AssetCheck AssetChecks::coverageBetween(float minShare, float maxShare) {
    return [minShare, maxShare](const std::vector<RawImage>& images) -> std::string {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const RawImage& img = images[i];
            double visible = 0.0;
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) visible += alphaAt(img, x, y) / 255.0;
            }
            double share = visible / (static_cast<double>(img.width) * img.height);
            if (share < minShare || share > maxShare) {
                return "picture " + std::to_string(i + 1) + " covers " + std::to_string(share) + " of its area";
            }
        }
        return "";
    };
}

// Only neighbouring frames are compared, as whole byte vectors, so frames 1 and 3 may still be
// equal. A list of zero or one frames passes. Indices i-1 and i are reported as frames i and i+1.
AssetCheck AssetChecks::framesDiffer() {
    return [](const std::vector<RawImage>& images) -> std::string {
        for (std::size_t i = 1; i < images.size(); ++i) {
            if (images[i].pixels == images[i - 1].pixels) {
                return "frames " + std::to_string(i) + " and " + std::to_string(i + 1) + " are identical";
            }
        }
        return "";
    };
}

// The mean step across the join (left tile's last column against right tile's first) is compared
// with the mean step between the left tile's last two columns, so a tile with a busy edge gets
// more allowance. Example: inside 4 and maxStep 6 fail at across 11 and pass at 10. at() throws
// std::out_of_range for a bad tile index. The loop runs over the left tile's height.
AssetCheck AssetChecks::seamLeftRight(int leftTile, int rightTile, float maxStep) {
    return [=](const std::vector<RawImage>& images) -> std::string {
        const RawImage& a = images.at(static_cast<std::size_t>(leftTile));
        const RawImage& b = images.at(static_cast<std::size_t>(rightTile));
        double across = 0.0, inside = 0.0;
        for (int y = 0; y < a.height; ++y) {
            across += colorStep(a, pixelAt(a, a.width - 1, y), pixelAt(b, 0, y));
            inside += colorStep(a, pixelAt(a, a.width - 2, y), pixelAt(a, a.width - 1, y));
        }
        across /= a.height;
        inside /= a.height;
        if (across > inside + maxStep) {
            return "visible seam between tiles " + std::to_string(leftTile + 1) + " and " +
                   std::to_string(rightTile + 1) + " (step " + std::to_string(across) + ")";
        }
        return "";
    };
}

// This is the vertical counterpart of seamLeftRight: the top tile's last row is compared with the
// bottom tile's first row, against the top tile's last two rows, averaged over the top tile's
// width.
AssetCheck AssetChecks::seamTopBottom(int topTile, int bottomTile, float maxStep) {
    return [=](const std::vector<RawImage>& images) -> std::string {
        const RawImage& a = images.at(static_cast<std::size_t>(topTile));
        const RawImage& b = images.at(static_cast<std::size_t>(bottomTile));
        double across = 0.0, inside = 0.0;
        for (int x = 0; x < a.width; ++x) {
            across += colorStep(a, pixelAt(a, x, a.height - 1), pixelAt(b, x, 0));
            inside += colorStep(a, pixelAt(a, x, a.height - 2), pixelAt(a, x, a.height - 1));
        }
        across /= a.width;
        inside /= a.width;
        if (across > inside + maxStep) {
            return "visible seam between tiles " + std::to_string(topTile + 1) + " and " +
                   std::to_string(bottomTile + 1) + " (step " + std::to_string(across) + ")";
        }
        return "";
    };
}

// Every pixel's RGB is tested whatever its alpha. The message gives the first offending
// coordinate.
AssetCheck AssetChecks::whiteColor() {
    return [](const std::vector<RawImage>& images) -> std::string {
        for (std::size_t i = 0; i < images.size(); ++i) {
            const RawImage& img = images[i];
            for (int y = 0; y < img.height; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    const std::uint8_t* p = pixelAt(img, x, y);
                    if (p[0] != 255 || p[1] != 255 || p[2] != 255) {
                        return "picture " + std::to_string(i + 1) + " is not white at " + std::to_string(x) + "," +
                               std::to_string(y);
                    }
                }
            }
        }
        return "";
    };
}

// At most five problems are listed per picture and the rest are counted. Example: 8 problems give
// the first five, then "; ... 3 more". Problems from all pictures go into one string, so the check
// passes only when every picture reports none.
AssetCheck AssetChecks::fontSheet(bool whiteGlyphs) {
    return [whiteGlyphs](const std::vector<RawImage>& images) -> std::string {
        std::string all;
        for (const RawImage& img : images) {
            std::vector<std::string> problems = FontSheet::check(img, whiteGlyphs);
            // The "; " separator is left out only before the first entry of the whole string, not
            // before the first entry of each picture.
            for (std::size_t i = 0; i < problems.size() && i < 5; ++i) all += (all.empty() ? "" : "; ") + problems[i];
            if (problems.size() > 5) all += "; ... " + std::to_string(problems.size() - 5) + " more";
        }
        return all;
    };
}
