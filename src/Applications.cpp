/*
 * A registry of the built-in applications, used by their command-line names. list() gives each
 * name with a description and an availability flag, find() looks a name up, and create() builds
 * the matching cApp. The names in create() are written separately from the table, so the two lists
 * have to be edited together.
 */
#include "Applications.h"

#include "Test/EngineTestApp.h"
#include "Test/testCogclashBases.h"
#include "Test/testGui.h"
#include "Test/testParallax.h"
#include "Test/testParticle2D.h"
#include "Test/testShadows.h"
#include "Test/testSimpleParallax.h"
#include "VeilbreakGame/VeilbreakGameMain.h"

namespace Applications {

const std::vector<Entry>& list() {
    // This static table is built on the first call and kept for the life of the program.
    static const std::vector<Entry> entries = {
        {"particle2d", "2D particle demo: fire and smoke blown by the wind (LEFT/RIGHT)", true},
        {"simple-parallax", "three-layer parallax background with two sprite objects", true},
        {"parallax", "scrolling level with collision objects, a picture fade and wireframe on Q", true},
        {"cogclash", "the scrolling level on a two-tile background", true},
        {"territory", "territory-claiming line game on a 600 x 600 board", true},
        {"engine-test", "3D test bed: models, light, shadow map, particles and a GUI window", true},
        {"gui", "GUI showcase: a movable main-menu window with buttons, check boxes and a progress bar", true},
        {"shadows", "3D shadows showcase: boxes and columns under one light; 1/2/3 switch the shadow technique", true},
    };
    return entries;
}

const Entry* find(const std::string& name) {
    // A linear scan comparing the whole name exactly; the first match wins, and an unknown name
    // gives null.
    for (const Entry& e : list())
        if (name == e.name) return &e;
    return nullptr;
}

std::unique_ptr<cApp> create(const std::string& name) {
    if (name == "particle2d") return std::make_unique<testParticle2D>();
    if (name == "simple-parallax") return std::make_unique<testSimpleParallax>();
    if (name == "parallax") return std::make_unique<testParallax>();
    if (name == "cogclash") return std::make_unique<testCogclashBases>();
    if (name == "territory") return std::make_unique<VeilbreakGameMain>();
    if (name == "engine-test") return std::make_unique<EngineTestApp>();
    if (name == "gui") return std::make_unique<testGui>();
    if (name == "shadows") return std::make_unique<testShadows>();
    // Any name without a branch here, including one listed in the table, gives null.
    return nullptr;
}

}
