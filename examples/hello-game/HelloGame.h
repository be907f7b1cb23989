#ifndef HELLOGAME_H
#define HELLOGAME_H

#include <memory>

#include <engine/cApp.h>

class CSimpleParallaxScroll;
class CSprite;

// A sprite steered with the arrow keys over a parallax background.
class HelloGame : public cApp {
public:
    HelloGame();
    ~HelloGame() override;

    void init() override;
    void run() override;
    void render() override;

private:
    std::unique_ptr<CSimpleParallaxScroll> background;
    std::unique_ptr<CSprite> ship;
};

#endif
