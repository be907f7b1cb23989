#ifndef MARTEN_GEN_MASK_H
#define MARTEN_GEN_MASK_H

#include <functional>
#include <vector>

// Single-channel coverage image (0..1): text, shape silhouettes, shadows.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    // Coverage of a shape given by its signed distance (negative inside),
    // anti-aliased over one pixel. Pixel centres are at (x + 0.5, y + 0.5).
    static Mask fromShape(int width, int height, const std::function<float(float, float)>& sdf);

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }

    float at(int x, int y) const;
    void set(int x, int y, float v);
    // Max-combines another mask placed with its top-left corner at (ox, oy).
    void combineMax(const Mask& other, int ox, int oy);

    // Approximate gaussian blur (three box passes); radius in pixels.
    Mask blurred(float radius) const;
    // Grows the coverage by a disc of the given radius (outlines).
    Mask dilated(float radius) const;
    // Same mask on a larger canvas with a margin on every side.
    Mask padded(int margin) const;

private:
    int w = 0;
    int h = 0;
    std::vector<float> data;
};

#endif
