#ifndef MARTEN_GEN_ASSETCATALOG_H
#define MARTEN_GEN_ASSETCATALOG_H

#include <vector>

#include "AssetGroup.h"
#include "DataFile.h"
#include "FontSet.h"

// Every picture and font sheet the applications load, with the size and
// file kind their loaders expect.
class AssetCatalog {
public:
    explicit AssetCatalog(const FontSet& fonts);

    const std::vector<AssetGroup>& groups() const { return all; }
    const std::vector<DataFile>& dataFiles() const { return files; }

private:
    void add(std::vector<std::string> paths, int width, int height, FileKind kind,
             std::function<std::vector<Canvas>()> make, std::vector<AssetCheck> checks);

    void addModels();

    std::vector<AssetGroup> all;
    std::vector<DataFile> files;
};

#endif
