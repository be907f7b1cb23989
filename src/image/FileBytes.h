#ifndef MARTEN_FILEBYTES_H
#define MARTEN_FILEBYTES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads a whole file; false when it cannot be opened or read.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& out);

// Reads an open stream from its start to its end; false on a read error.
bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out);

#endif
