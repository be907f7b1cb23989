/*
 * Keeps a registry of demo names with descriptions, a lookup by name and a factory. Only
 * "particle2d" can be created; every other name, listed or not, yields nullptr.
 */
#include "Test/Applications.h"

#include "Test/testParticle2D.h"

namespace Applications {

const std::vector<Entry>& list() {
    // A function-local static built on the first call; the third field is true only for
    // particle2d, the one name create handles.
    static const std::vector<Entry> entries = {
        {"particle2d", "2D particle demo: fire and smoke blown by the wind (LEFT/RIGHT)", true},
        {"simple-parallax", "three-layer parallax background with two sprite objects", false},
        {"parallax", "scrolling level with collision objects, a picture fade and wireframe on Q", false},
        {"cogclash", "the scrolling level on a two-tile background", false},
        {"territory", "territory-claiming line game on a 600 x 600 board", false},
        {"engine-test", "3D test bed: models, light, shadow map, particles and a GUI window", false},
    };
    return entries;
}

const Entry* find(const std::string& name) {
    // Linear search in list order, comparing the whole name; an unknown name returns nullptr.
    for (const Entry& e : list())
        if (name == e.name) return &e;
    return nullptr;
}

std::unique_ptr<cApp> create(const std::string& name) {
    if (name == "particle2d") return std::make_unique<testParticle2D>();
    return nullptr;
}

}
