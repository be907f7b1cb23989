#ifndef MARTEN_CLIGHTMANAGER_H
#define MARTEN_CLIGHTMANAGER_H

// Keeps the scene's lights.
class CLightManager {
public:
    CLightManager();
};

#endif
