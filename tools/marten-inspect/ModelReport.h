#ifndef MARTEN_INSPECT_MODELREPORT_H
#define MARTEN_INSPECT_MODELREPORT_H

#include <string>

#include "formats/ModelSummary.h"

using ModelSummarizer = ModelSummary (*)(const std::string& path);

// A model format the inspector routes to by the end of the file name.
struct ModelFormat {
    const char* format;             // as printed in "format"
    const char* extension;          // lower case, matched in any case for 3ds only
    bool anyCase;
    ModelSummarizer summarize;
};

// The format whose extension ends the path, or nullptr.
const ModelFormat* modelFormatFor(const std::string& path);

// One JSON line for the summary, ending in a line feed.
std::string modelJson(const char* format, const ModelSummary& summary);

#endif
