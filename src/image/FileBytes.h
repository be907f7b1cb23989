#ifndef MARTEN_FILEBYTES_H
#define MARTEN_FILEBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image/DecodedImage.h"

// The largest file each reader takes: the biggest picture the decoders
// accept (kMaxImagePixels) in its most wasteful encoding, plus headers.
// Anything longer is not a picture the engine can use, and a reader must
// never follow a file (or a link to a device) to an end that never comes.
constexpr size_t kMaxTGAFileBytes = 18 + 255 + 5 * kMaxImagePixels;  // run-length packets of one 32-bit pixel
constexpr size_t kMaxBMPFileBytes = (size_t(1) << 20) + 4 * kMaxImagePixels;  // 32-bit rows, headers, palette
constexpr size_t kMaxPCXFileBytes = 128 + 769 + 2 * 3 * (kMaxImagePixels + kMaxImageSide);  // 3 planes, runs of 1
constexpr size_t kMaxSdlImageFileBytes = (size_t(1) << 20) + 8 * kMaxImagePixels;  // 16-bit RGBA, stored

// Opens a file for reading only when it is a regular file: pipes, devices
// and directories are refused before anything waits on them. Null otherwise.
std::FILE* openRegularFile(const std::string& path);

// Why a whole file could not be read.
enum class FileProblem { None, Missing, NotRegular, TooLarge, Unreadable };

// Reads a whole regular file of at most `maxBytes`; false when it cannot be
// opened or read, is not a regular file, or is longer. `problem`, when
// given, says which.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes,
                   FileProblem* problem = nullptr);

// "NAME is too large: more than N bytes", for a file readFileBytes refused
// as longer than `maxBytes`: a distinct message from the missing file's.
std::string tooLargeMessage(const std::string& path, size_t maxBytes);

// Reads an open stream from its start to its end, at most `maxBytes`; false
// on a read error or a longer stream (`out` then holds the first `maxBytes`).
bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out, size_t maxBytes);

// Reads a whole file of at most `maxBytes` and decodes it with `decode`; a
// file that cannot be read gives the BMP and PCX readers' shared "couldn't
// open" message.
DecodedImage decodeWholeFile(const std::string& path, size_t maxBytes,
                             DecodedImage (*decode)(const uint8_t* data, size_t size, const std::string& path));

#endif
