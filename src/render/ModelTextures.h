#ifndef MARTEN_MODELTEXTURES_H
#define MARTEN_MODELTEXTURES_H

#include <cstdint>
#include <string>
#include <vector>

/// The textures of the models: loaded from image files the way the
/// utilities load them (mipmaps, the graphics core's anisotropy), bound for
/// a drawing and freed with the model that loaded them.
class ModelTextures {
public:
    /// A new texture from the image file, or 0 after printing why when the
    /// file cannot be read. Needs no engine: a model loaded by a tool or a
    /// test gets its texture too.
    static uint32_t load(const std::string& path);
    /// Frees the texture and sets the name to 0; 0 is left alone.
    static void release(uint32_t& texture);
    /// Frees every texture in the list and empties it.
    static void release(std::vector<uint32_t>& textures);
    /// 2D texturing on and the texture bound, on the active texture unit.
    /// The state stays as set: it is the drawing's end state.
    static void bind(uint32_t texture);
    /// 2D texturing off on the active unit, the white texture bound there,
    /// for a surface drawn in its plain colour.
    static void unbind();
    /// Selects the texture unit (0, 1, ...) that bind and unbind work on.
    static void selectUnit(int unit);
};

#endif
