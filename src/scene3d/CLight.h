#ifndef MARTEN_CLIGHT_H
#define MARTEN_CLIGHT_H

#include <functional>

#include "Basic/CVector3.h"
#include "Basic/Matrix4x4f.h"

// One fixed-function light, always loaded into OpenGL light 0, with the
// perspective and look-at matrices that render a shadow map from it.
class CLight {
public:
    // Computes the matrices (on the CPU: no OpenGL context needed).
    CLight();
    ~CLight();
    // Copies all parameters (the copy is not enabled in OpenGL by copying).
    //@{
    CLight(const CLight&) = default;
    CLight& operator=(const CLight&) = default;
    //@}

    // Sets the position (x, y, z, w: w 1 a point light in world units, w 0 a
    // direction) and the diffuse, ambient and specular colours (r, g, b, a,
    // 0 to 1) and recomputes the matrices; the light is left disabled: call
    // enable.
    void setLight(const float position[4], const float diffuse[4], const float ambient[4], const float specular[4]);
    // Switches lighting off (GL_LIGHTING and light 0).
    void disable();
    // Loads this light into OpenGL light 0 and switches lighting on; it then
    // lights the 3D objects and casts their shadows.
    void enable();
    // x, y, z, w as set (world space).
    const float* getPosition() const;
    // Also runs the move listeners (the 3D objects' shadows need rebuilding).
    // The position is in world space: OpenGL receives it at the next place(),
    // which the 3D pass calls every frame once the camera's view is set.
    void setPosition(float x, float y, float z, float w);
    // Sends the position to OpenGL light 0 under the current modelview
    // matrix; call it with the camera's view loaded, as the 3D pass does.
    void place() const;
    // The light whose parameters OpenGL light 0 holds (the last one enabled),
    // or none once a light was disabled.
    static const CLight* active();
    // Listeners run after any light's setPosition, in the order added (each 3D
    // game object manager listens while it lives); returns the key that
    // removeMoveListener takes.
    static int addMoveListener(std::function<void()> listener);
    // Stops the listener addMoveListener gave this key; an unknown key is ignored.
    static void removeMoveListener(int key);
    // The perspective and look-at matrices the shadow map is rendered with.
    //@{
    const matrix4x4f& getProjectionMatrix() const;
    const matrix4x4f& getViewMatrix() const;
    //@}
    // The shadow map's view from the light: the vertical field of view in
    // degrees (45 at first), the aspect ratio (1), the near and far distances
    // (1 and 1500 world units), the point looked at (the origin) and the up
    // vector ((0, 1, 0)). The setters take effect at the next setLight or
    // setPosition.
    //@{
    void setFov(float fov);
    float getFov() const;
    void setAspect(float aspect);
    float getAspect() const;
    void setNear(float near);
    float getNear() const;
    void setFar(float far);
    float getFar() const;
    void setTarget(const CVector3& target);
    void setTarget(float x, float y, float z);
    void setUp(const CVector3& up);
    void setUp(float x, float y, float z);
    CVector3& getTarget();
    CVector3& getUp();
    //@}

    // Whether enable was called since the last setLight or disable.
    bool isEnabled() const { return enabled; }
    // The colours as set, r, g, b, a each.
    //@{
    const float* getDiffuse() const { return diffuse; }
    const float* getAmbient() const { return ambient; }
    const float* getSpecular() const { return specular; }
    //@}

private:
    void computeMatrices();

    float position[4] = {50, 145.3f, 140, 1};
    float diffuse[4] = {0.9f, 0.9f, 0.9f, 1};
    float ambient[4] = {0.6f, 0.6f, 0.6f, 0};
    float specular[4] = {0.9f, 0.9f, 0.9f, 1};
    bool enabled = false;
    matrix4x4f projectionMatrix;
    matrix4x4f viewMatrix;
    float fov = 45;
    float aspect = 1;
    float nearDistance = 1;
    float farDistance = 1500;
    CVector3 target{0, 0, 0};
    CVector3 up{0, 1, 0};
};

#endif
