#ifndef MARTEN_VEILBREAKGAMEMAIN_H
#define MARTEN_VEILBREAKGAMEMAIN_H

#include <memory>

#include "engine/cApp.h"

class CTexture;
class CGameManager;

// The territory game application: the arrow keys steer the line head over
// the 600 x 600 board, Q toggles wireframe, Escape quits.
class VeilbreakGameMain : public cApp {
public:
    VeilbreakGameMain();
    ~VeilbreakGameMain() override;

    void init() override;
    void run() override;
    void render() override;

private:
    std::unique_ptr<CTexture> logo;
    std::unique_ptr<CGameManager> gameManager;
};

#endif
