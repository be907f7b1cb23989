#ifndef MARTEN_INSPECT_MODELSUMMARY_H
#define MARTEN_INSPECT_MODELSUMMARY_H

#include <cstdint>
#include <string>
#include <vector>

#include "formats/ModelSummary.h"

using ModelSummariser = ModelSummary (*)(const std::string& path);

struct ModelFormat {
    const char* format;             // as printed in "format"
    const char* extension;          // lower case, matched in any case for 3ds only
    bool anyCase;
    ModelSummariser summarise;
};

// The format whose extension ends the path, or nullptr.
const ModelFormat* modelFormatFor(const std::string& path);

// One JSON line for the summary, ending in a line feed.
std::string modelJson(const char* format, const ModelSummary& summary);

#endif
