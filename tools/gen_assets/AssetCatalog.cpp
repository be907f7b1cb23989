/*
 * Builds the list of every generated picture group: its output paths, size, file kind, painting
 * function and checks, plus the sound data files. The painting functions are only stored here and
 * run later, when AssetBuilder::build calls them. Lambdas that need fonts capture a pointer to the
 * FontSet, so that FontSet must stay alive until every group has been built.
 */
#include "AssetCatalog.h"

#include <utility>

#include "CogclashArt.h"
#include "CursorArt.h"
#include "EffectArt.h"
#include "FontSheet.h"
#include "GuiArt.h"
#include "LandscapeArt.h"
#include "LevelArt.h"
#include "LogoArt.h"
#include "ModelArt.h"
#include "SkyArt.h"
#include "SoundArt.h"

namespace {

// Paths of a sprite's frames: base + frame number from 1 + ".png".
std::vector<std::string> framePaths(const std::string& base, int count) {
    // For example ("Sprite/GombOn", 5) gives "Sprite/GombOn1.png" through "Sprite/GombOn5.png"; a
    // count below 1 gives no paths.
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(base + std::to_string(i) + ".png");
    return out;
}

// Moves the single canvas into the vector; a braced initializer list would copy it instead.
std::vector<Canvas> one(Canvas c) {
    std::vector<Canvas> v;
    v.push_back(std::move(c));
    return v;
}

} // namespace

// Groups keep the order of the add calls, and that order is the order they are built in.
void AssetCatalog::add(std::vector<std::string> paths, int width, int height, FileKind kind,
                       std::function<std::vector<Canvas>()> make, std::vector<AssetCheck> checks) {
    AssetGroup g;
    g.paths = std::move(paths);
    g.width = width;
    g.height = height;
    g.kind = kind;
    g.make = std::move(make);
    g.checks = std::move(checks);
    all.push_back(std::move(g));
}

AssetCatalog::AssetCatalog(const FontSet& fonts) {
    // A pointer, not a reference, is captured so that the lambdas share the caller's FontSet
    // rather than copying it.
    const FontSet* f = &fonts;
    using C = AssetChecks;
    // Full-screen pictures below use this size, and the lambdas capture it by value.
    const int screenW = 1024, screenH = 768;

    // Font sheets: the default font (font 1) and the main-menu sample font.
    add({"Font/font.tga"}, FontSheet::kSize, FontSheet::kSize, FileKind::TgaRgba, [f] {
        return one(FontSheet::build(FontSheet::Style{&f->sans(), 14.0f, 1.15f, false}, FontSheet::Style{&f->sansBold(), 14.0f, 1.08f, false}));
    }, {C::fontSheet(true)});
    // The main-menu sample sheet uses the serif faces, with the last Style field set to true where
    // the default sheet has false.
    add({"Font/fontDemo.tga"}, FontSheet::kSize, FontSheet::kSize, FileKind::TgaRgba, [f] {
        return one(FontSheet::build(FontSheet::Style{&f->serif(), 13.0f, 1.15f, true}, FontSheet::Style{&f->serifBold(), 13.0f, 1.08f, true}));
    }, {C::fontSheet(false)});

    // Logo and cursors.
    add({"Logo/mwxlogo.png"}, 224, 64, FileKind::PngRgba, [f] { return one(LogoArt::logo(*f)); },
        {C::transparentCorners(), C::coverageBetween(0.2f, 0.7f)});
    // The arrow cursor is checked only for coverage, not for transparent corners as the move
    // cursor is.
    add({"MousePointer.png"}, 32, 32, FileKind::PngRgba, [] { return one(CursorArt::arrow()); },
        {C::coverageBetween(0.08f, 0.4f)});
    add({"moveWindow.png"}, 32, 32, FileKind::PngRgba, [] { return one(CursorArt::move()); },
        {C::transparentCorners(), C::coverageBetween(0.08f, 0.4f)});

    // Particle textures.
    add({"Particle/particle.png"}, 64, 64, FileKind::PngRgba, [] { return one(EffectArt::particle()); },
        {C::transparentCorners(), C::whiteColor(), C::coverageBetween(0.1f, 0.5f)});
    add({"Particle/texture.png"}, 64, 64, FileKind::PngRgba, [] { return one(EffectArt::smoke()); },
        {C::transparentCorners(), C::coverageBetween(0.15f, 0.6f)});
    add({"Particle/rain.png"}, 16, 128, FileKind::PngRgba, [] { return one(EffectArt::rain()); },
        {C::transparentCorners(), C::coverageBetween(0.03f, 0.4f)});

    // Sky dome texture (power of two: the 3D loader builds mipmaps).
    add({"SkyDome/clouds2.png"}, 512, 512, FileKind::PngRgb, [] { return one(SkyArt::dome(512)); }, {C::opaque()});

    // The XML ground plane's colour and height maps.
    add({"TModel/ground.png"}, 256, 256, FileKind::PngRgb, [] { return one(ModelArt::groundColor(256)); },
        {C::opaque()});
    add({"TModel/ground_height.png"}, 256, 256, FileKind::PngRgb, [] { return one(ModelArt::groundHeight(256)); },
        {C::opaque()});

    // Game object sprite (one frame).
    add(framePaths("Sprite/sample", 1), 64, 64, FileKind::PngRgba, [] { return one(CogclashArt::cogBot(64)); },
        {C::transparentCorners(), C::coverageBetween(0.2f, 0.7f)});

    // GUI: buttons (hover plays the frames once), check boxes, progress bar, windows.
    add(framePaths("Sprite/GombOn", 5), GuiArt::kButtonWidth, GuiArt::kButtonHeight, FileKind::PngRgba,
        [f] { return GuiArt::glowButton(*f, "Menu", 5); }, {C::transparentCorners(), C::framesDiffer()});
    const char* const menu[] = {"Start", "Options", "Credits", "Quit"};
    for (const char* label : menu) {
        // The label is copied into a std::string that the lambda holds by value, so each button
        // paints its own text. Each label gets two frames, for example "MainMenuSample/Start1.png"
        // and "MainMenuSample/Start2.png".
        std::string text = label;
        add(framePaths(std::string("MainMenuSample/") + label, 2), GuiArt::kButtonWidth, GuiArt::kButtonHeight,
            FileKind::PngRgba, [f, text] { return GuiArt::menuButton(*f, text); },
            {C::transparentCorners(), C::framesDiffer()});
    }
    // Both check-box groups have two frames that must differ; the bool passed selects which group
    // is painted.
    add(framePaths("checkOff", 2), GuiArt::kCheckSize, GuiArt::kCheckSize, FileKind::PngRgba,
        [] { return GuiArt::checkBox(false); }, {C::transparentCorners(), C::framesDiffer()});
    add(framePaths("checkIn", 2), GuiArt::kCheckSize, GuiArt::kCheckSize, FileKind::PngRgba,
        [] { return GuiArt::checkBox(true); }, {C::transparentCorners(), C::framesDiffer()});
    add({"samplepbar.png"}, 200, 24, FileKind::PngRgba, [] { return one(GuiArt::progressBar()); },
        {C::transparentCorners(), C::coverageBetween(0.6f, 1.0f)});
    // The main window is the only full-width picture that is not full screen: 1024 by 600.
    add({"Main2.png"}, 1024, 600, FileKind::PngRgba, [f] { return one(GuiArt::mainWindow(*f)); },
        {C::transparentCorners(), C::coverageBetween(0.85f, 1.0f)});
    add({"informationConsol2.png"}, 380, 140, FileKind::PngRgba, [f] { return one(GuiArt::infoConsole(*f)); },
        {C::transparentCorners(), C::coverageBetween(0.85f, 1.0f)});

    // Picture fade over the scrolling level.
    add({"fade/cogclash2.png"}, screenW, screenH, FileKind::PngRgb,
        [f, screenW, screenH] { return one(CogclashArt::titlePicture(*f, screenW, screenH)); }, {C::opaque()});

    // Simple parallax demo: sky (layer 1), five hill tiles (layer 2), front clouds (layer 3).
    add({"scroll/BackgroundCloud012.png"}, screenW, screenH, FileKind::PngRgb,
        [screenW, screenH] { return one(SkyArt::backdrop(screenW, screenH)); }, {C::opaque()});
    // All five tiles are painted in one call. Each pair of neighbours, 0-1 through 3-4, must meet
    // at a seam within the 3.0 tolerance, and their coverage must stay between 30% and 75%.
    add({"scroll/Background01_big_alpha.png", "scroll/Background02_big_alpha.png", "scroll/Background03_big_alpha.png",
         "scroll/Background04_big_alpha.png", "scroll/Background05_big_alpha.png"},
        screenW, screenH, FileKind::PngRgba, [screenW, screenH] { return LandscapeArt::hillTiles(screenW, screenH, 5); },
        {C::coverageBetween(0.3f, 0.75f), C::seamLeftRight(0, 1, 3.0f), C::seamLeftRight(1, 2, 3.0f),
         C::seamLeftRight(2, 3, 3.0f), C::seamLeftRight(3, 4, 3.0f)});
    // The front cloud band is twice the screen width, 2048 pixels, and 384 high.
    add({"scroll/BackgroundCloud_layer3.png"}, 2048, 384, FileKind::PngRgba,
        [] { return one(SkyArt::cloudBand(2048, 384)); }, {C::transparentCorners(), C::coverageBetween(0.05f, 0.6f)});

    // Scrolling level: four tiles, two wide and two high.
    add({"scroll2/level00.png", "scroll2/level01.png", "scroll2/level02.png", "scroll2/level03.png"}, screenW, screenH,
        FileKind::PngRgb, [screenW, screenH] { return LevelArt::levelTiles(screenW, screenH); },
        {C::opaque(), C::seamLeftRight(0, 1, 3.0f), C::seamLeftRight(2, 3, 3.0f), C::seamTopBottom(2, 0, 3.0f),
         C::seamTopBottom(3, 1, 3.0f)});

    // Cogclash bases: two tiles side by side.
    add({"Cogclash/background/test.png", "Cogclash/background/test1.png"}, screenW, screenH, FileKind::PngRgb,
        [screenW, screenH] { return CogclashArt::baseTiles(screenW, screenH); },
        {C::opaque(), C::seamLeftRight(0, 1, 3.0f)});

    addModels();

    // The GUI click and a music track.
    for (DataFile& file : SoundArt::files()) files.push_back(std::move(file));
}
