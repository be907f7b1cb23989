#ifndef MARTEN_MATRIXSTACK_H
#define MARTEN_MATRIXSTACK_H

#include "Basic/Matrix4x4f.h"

/// The engine's matrix stacks: the modelview, the projection and one texture
/// stack per texture unit, kept on the CPU so that every matrix the engine
/// needs (the frustum, the light's view, the camera's axes, billboards) is
/// read here and never from the driver.
///
/// On the desktop every operation also issues the matching OpenGL call one
/// for one, so a picture drawn through the stack is the picture OpenGL's own
/// stack gives. A backend without a fixed-function stack (OpenGL ES 2) reads
/// current() instead. Angles are in degrees, as in OpenGL; all matrices are
/// column-major (matrix4x4f's layout).
///
/// Changing the projection or a texture matrix first draws the sprites
/// waiting in SpriteBatch, which were placed under the old one.
///
/// The mirror holds only while all matrix changes go through this class;
/// code that calls OpenGL's matrix functions itself should do so inside
/// ScenePass::runApplicationDrawing, which puts the matrices back.
class MatrixStack {
public:
    /// Which stack the operations below work on.
    enum Mode {
        MODELVIEW,   ///< object and camera placement
        PROJECTION,  ///< the lens
        TEXTURE      ///< texture coordinates of the active texture unit
    };
    /// Texture units whose texture stacks are mirrored.
    static const int TEXTURE_UNITS = 8;
    /// Matrices the modelview stack holds (the driver's depth, Mesa's 32).
    static const int MODELVIEW_DEPTH = 32;

    /// Selects the stack the next operations change (OpenGL's matrix mode).
    static void mode(Mode mode);
    /// The stack selected by mode().
    static Mode currentMode();
    /// Selects the texture unit whose texture stack TEXTURE mode changes;
    /// called by the state module when the active texture unit changes.
    static void textureUnit(int unit);

    /// Copies the top matrix of the selected stack onto it. Beyond the
    /// driver's depth the push is ignored, as OpenGL ignores it.
    static void push();
    /// Drops the top matrix of the selected stack; ignored on the last one.
    static void pop();
    /// Replaces the top matrix with the identity.
    static void identity();
    /// Replaces the top matrix with m (16 floats, column-major).
    static void load(const float* m);
    /// Multiplies the top matrix by m on the right (m applies first).
    static void multiply(const float* m);
    /// Multiplies the top matrix by a translation by (x, y, z).
    static void translate(float x, float y, float z);
    /// Rotates by degrees about the axis (x, y, z), which need not be unit.
    static void rotate(float degrees, float x, float y, float z);
    /// Multiplies the top matrix by a scale by x, y and z along the axes.
    static void scale(float x, float y, float z);
    /// Multiplies by a parallel projection onto the box given.
    static void ortho(double left, double right, double bottom, double top, double zNear, double zFar);
    /// Multiplies by a perspective projection of the near-plane rectangle given.
    static void frustum(double left, double right, double bottom, double top, double zNear, double zFar);
    /// Multiplies by a perspective projection: vertical field of view in
    /// degrees, width / height, near and far distances (both > 0).
    static void perspective(double fovyDegrees, double aspect, double zNear, double zFar);
    /// Multiplies by a view from eye towards centre with up pointing up.
    static void lookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                       double upX, double upY, double upZ);

    /// The top matrix of the selected stack.
    static const matrix4x4f& current();
    /// The top matrix of the given stack (TEXTURE: the selected unit's).
    static const matrix4x4f& current(Mode mode);
    /// The top texture matrix of a texture unit (identity outside 0..7),
    /// whichever unit is selected.
    static const matrix4x4f& textureMatrix(int unit);
    /// Matrices pushed on the given stack beyond its first (0 when balanced).
    static int depth(Mode mode);

    /// Back to a new context's state: every stack one identity matrix deep,
    /// MODELVIEW selected, texture unit 0. Called when a context is made.
    static void reset();

    /// The pure products behind the operations, for code that builds a
    /// matrix without drawing with it.
    ///@{
    static matrix4x4f multiplied(const matrix4x4f& a, const matrix4x4f& b);
    static matrix4x4f translation(float x, float y, float z);
    static matrix4x4f rotation(float degrees, float x, float y, float z);
    static matrix4x4f scaling(float x, float y, float z);
    static matrix4x4f orthographic(double left, double right, double bottom, double top, double zNear,
                                   double zFar);
    static matrix4x4f perspectiveFrustum(double left, double right, double bottom, double top, double zNear,
                                         double zFar);
    static matrix4x4f lookingAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY,
                                double centreZ, double upX, double upY, double upZ);
    ///@}
};

#endif
