// Test inputs for the asset-loading benchmarks: pictures, meshes and an XML
// model, made here from fixed seeds (the same bytes on every run) and, where
// a peer reads only files, written once into a scratch directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace benchdata {

using Bytes = std::vector<uint8_t>;

// The scratch directory (created on first use): $MARTEN_BENCH_DIR, or
// marten-bench-<uid> under the system's temporary directory.
const std::string& scratchDir();
// Writes bytes to scratchDir()/name unless that file already holds them; the path.
std::string writeScratch(const std::string& name, const Bytes& bytes);
// The whole file, or empty when it cannot be read.
Bytes readFile(const std::string& path);
// The repository root (for Data/).
std::string sourceDir();

// Pictures: flat bands (runs for the RLE encoders), gradients and noise.
// RGB(A) samples, top row first.
Bytes makePicture(int width, int height, int channels);
// 8-bit colour indices in the same bands, and the palette they index.
Bytes makeIndexedPicture(int width, int height);
Bytes makePalette();   // 256 RGB triples

// TGA true colour, 24 or 32 bits, raw or run-length encoded, bottom row first.
Bytes makeTGA(int width, int height, int channels, bool rle);
// BMP: 24 bits, or 8 bits with a palette (raw or RLE8), bottom row first.
Bytes makeBMP(int width, int height, int bits, bool rle8);
// PCX version 5, run-length encoded: 8 bits with a palette, or 24 bits in three planes.
Bytes makePCX(int width, int height, int bits);
// PNG through the engine's writer.
Bytes makePNG(int width, int height, int channels);

// Meshes of a regular grid with `triangles` triangles (a multiple of 200).
// 3DS: objects of at most 8000 quads (the loader takes 16666 vertices an
// object), with texture coordinates and a colour-only material.
Bytes make3DS(int triangles);
// MD2: one frame of a 45 x 45 vertex grid (Quake's 2048-vertex cap), its
// 3872 triangles repeated up to `triangles`.
Bytes makeMD2(int triangles);
// OBJ: one object, "v" and "f a b c" lines (texture coordinates would push
// the million-triangle file past the readers' 64 MB cap).
Bytes makeOBJ(int triangles);

// The engine's XML model format: one object on a grid of quads, about
// `targetBytes` long (materials and parallax map as the sample has them).
Bytes makeXmlModel(size_t targetBytes);

}  // namespace benchdata
