#ifndef MARTEN_APPLICATIONS_H
#define MARTEN_APPLICATIONS_H

#include <memory>
#include <string>
#include <vector>

#include "engine/cApp.h"

// The applications built into the program, by their command-line names.
namespace Applications {
struct Entry {
    const char* name;
    const char* description;
    bool available;
};

const std::vector<Entry>& list();
const Entry* find(const std::string& name);
// Creates the application (which brings the engine up); null if not available.
std::unique_ptr<cApp> create(const std::string& name);
}

#endif
