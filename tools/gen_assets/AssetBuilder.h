#ifndef MARTEN_GEN_ASSETBUILDER_H
#define MARTEN_GEN_ASSETBUILDER_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetGroup.h"
#include "DataFile.h"

// Makes the pictures of a group, writes them (leaving files that already hold
// the same bytes untouched, so builds stay incremental), reads every file back
// and checks it: format, size, exact pixels and the group's own checks.
class AssetBuilder {
public:
    explicit AssetBuilder(std::filesystem::path outputFolder);

    // Returns false after printing what went wrong.
    bool build(const AssetGroup& group);
    bool build(const DataFile& file);

    int written() const { return writtenCount; }
    int unchanged() const { return unchangedCount; }

private:
    bool writeIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, bool& changed,
                        std::string& error);
    bool readBack(const std::filesystem::path& file, FileKind kind, RawImage& image, std::string& error);

    std::filesystem::path folder;
    int writtenCount = 0;
    int unchangedCount = 0;
};

#endif
