#ifndef MARTEN_GEN_DATAFILE_H
#define MARTEN_GEN_DATAFILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A file that is not a painted picture (a model, a skin in a format of its
// own): its bytes, and a check of what is read back (empty when it holds).
struct DataFile {
    std::string path;   // relative to the output folder
    std::function<std::vector<std::uint8_t>()> make;
    std::function<std::string(const std::vector<std::uint8_t>& bytes)> check;
};

#endif
