#ifndef MARTEN_CLIGHTMANAGER_H
#define MARTEN_CLIGHTMANAGER_H

#include <cstdint>
#include <vector>

#include "Basic/CVector3.h"
#include "Basic/Matrix4x4f.h"

class CLight;

// Keeps the scene's lights, numbered from 1 in the order they were added.
// It does not own them. A number outside 1..count reads no light: the
// queries then answer with a neutral value (see each).
class CLightManager {
public:
    CLightManager();

    // Adds a light (not owned: it must outlive the manager's use); its number
    // is the count after the call.
    void addLight(CLight& light);
    // CLight::enable or disable on light `n`; an invalid number does nothing.
    //@{
    void enableLight(uint32_t n);
    void disableLight(uint32_t n);
    //@}
    // (0, 0, 0) for an invalid number.
    CVector3 getLightPosition(uint32_t n) const;
    // Light 1's for a number above the count; the identity without lights.
    matrix4x4f getLightProjectionMatrix(uint32_t n) const;
    // The identity for an invalid number.
    matrix4x4f getLightViewMatrix(uint32_t n) const;
    // Null for an invalid number.
    CLight* getLight(uint32_t n) const;

    // How many lights were added.
    uint32_t getCount() const { return count; }

private:
    std::vector<CLight*> lights;
    uint32_t count = 0;
};

#endif
