#ifndef MARTEN_CAPP_H
#define MARTEN_CAPP_H

#include <memory>
#include <string>

class Engine;

// Base of every application: constructing one brings the engine up.
class cApp {
public:
    cApp();
    virtual ~cApp();
    cApp(const cApp&) = delete;
    cApp& operator=(const cApp&) = delete;

    virtual void init() = 0;
    virtual void run() = 0;
    virtual void render() = 0;

protected:
    int width;
    int height;
    int bpp;
    std::string caption;
    bool flag;

private:
    std::unique_ptr<Engine> ownedEngine;
};

#endif
