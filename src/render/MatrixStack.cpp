/*
 * Mirrors OpenGL's modelview, projection and per-unit texture matrix stacks in one process-wide
 * Stacks record. Each operation updates the mirror first, then issues the matching OpenGL call, so
 * current() returns a matrix without querying the driver. Every edit to the projection or texture
 * stack goes through changing(), which flushes SpriteBatch first. The static builders compute
 * matrices the way the driver or GLU does, and multiplied() composes them column-major. reset()
 * restores one identity per stack, MODELVIEW mode and unit 0.
 */
#include "render/MatrixStack.h"

#include <cmath>
#include <vector>

#include "platform/GL.h"
#include "render/SpriteBatch.h"

namespace {
// The driver's stack depths (Mesa's, and the minimums OpenGL guarantees are
// lower): a push beyond them is ignored there, so it is ignored here too.
const size_t MODELVIEW_DEPTH = MatrixStack::MODELVIEW_DEPTH;
const size_t PROJECTION_DEPTH = 32;
const size_t TEXTURE_DEPTH = 10;

// Each stack starts with one identity matrix and back() is its top; pop() keeps at least one
// entry, so back() stays valid.
struct Stacks {
    std::vector<matrix4x4f> modelview{matrix4x4f()};
    std::vector<matrix4x4f> projection{matrix4x4f()};
    std::vector<matrix4x4f> texture[MatrixStack::TEXTURE_UNITS];
    MatrixStack::Mode mode = MatrixStack::MODELVIEW;
    int unit = 0;

    Stacks() {
        for (auto& t : texture) t.assign(1, matrix4x4f());
    }
    // TEXTURE picks the unit last accepted by textureUnit(); any mode other than PROJECTION or
    // TEXTURE falls to modelview.
    std::vector<matrix4x4f>& of(MatrixStack::Mode m) {
        if (m == MatrixStack::PROJECTION) return projection;
        if (m == MatrixStack::TEXTURE) return texture[unit];
        return modelview;
    }
    // Goes by the mode selected now, which is the stack push() changes.
    size_t limit() const {
        return mode == MatrixStack::PROJECTION ? PROJECTION_DEPTH
               : mode == MatrixStack::TEXTURE ? TEXTURE_DEPTH
                                               : MODELVIEW_DEPTH;
    }
};

Stacks& stacks() {
    static Stacks s;
    return s;
}

// The stack selected, about to change: sprites waiting were placed under
// the projection and texture matrices as they are (not the modelview, which
// they carry), so they are drawn first.
std::vector<matrix4x4f>& changing() {
    Stacks& s = stacks();
    if (s.mode != MatrixStack::MODELVIEW) SpriteBatch::flush();
    return s.of(s.mode);
}

// Reached through changing(), so every edit of the top flushes waiting sprites when needed.
matrix4x4f& top() { return changing().back(); }

void multiplyTop(const matrix4x4f& m) { top() = MatrixStack::multiplied(top(), m); }

GLenum glMode(MatrixStack::Mode m) {
    return m == MatrixStack::PROJECTION ? GL_PROJECTION : m == MatrixStack::TEXTURE ? GL_TEXTURE : GL_MODELVIEW;
}

void normalise(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector is left as it is rather than divided by zero.
    if (length == 0.0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

}

void MatrixStack::mode(Mode m) {
    stacks().mode = m;
    // Selecting a mode does not flush; the flush waits until a stack is actually changed.
    glMatrixMode(glMode(m));
}

MatrixStack::Mode MatrixStack::currentMode() { return stacks().mode; }

void MatrixStack::textureUnit(int unit) {
    // Out-of-range units are ignored and the previous unit stays. No OpenGL call is issued here.
    if (unit >= 0 && unit < TEXTURE_UNITS) stacks().unit = unit;
}

void MatrixStack::push() {
    auto& stack = changing();
    // At the limit the mirror keeps its size, as the driver ignores the overflowing push.
    // glPushMatrix is still issued.
    if (stack.size() < stacks().limit()) stack.push_back(stack.back());
    glPushMatrix();
}

void MatrixStack::pop() {
    auto& stack = changing();
    // The base entry is never popped.
    if (stack.size() > 1) stack.pop_back();
    glPopMatrix();
}

void MatrixStack::identity() {
    top() = matrix4x4f();
    glLoadIdentity();
}

void MatrixStack::load(const float* m) {
    for (int i = 0; i < 16; ++i) top().m[i] = m[i];
    glLoadMatrixf(m);
}

void MatrixStack::multiply(const float* m) {
    matrix4x4f b;
    for (int i = 0; i < 16; ++i) b.m[i] = m[i];
    // Post-multiplies (top × m), as glMultMatrixf does, so m acts on vectors before the existing
    // top.
    multiplyTop(b);
    glMultMatrixf(m);
}

void MatrixStack::translate(float x, float y, float z) {
    multiplyTop(translation(x, y, z));
    glTranslatef(x, y, z);
}

void MatrixStack::rotate(float degrees, float x, float y, float z) {
    multiplyTop(rotation(degrees, x, y, z));
    glRotatef(degrees, x, y, z);
}

void MatrixStack::scale(float x, float y, float z) {
    multiplyTop(scaling(x, y, z));
    glScalef(x, y, z);
}

void MatrixStack::ortho(double l, double r, double b, double t, double n, double f) {
    multiplyTop(orthographic(l, r, b, t, n, f));
    glOrtho(l, r, b, t, n, f);
}

void MatrixStack::frustum(double l, double r, double b, double t, double n, double f) {
    multiplyTop(perspectiveFrustum(l, r, b, t, n, f));
    glFrustum(l, r, b, t, n, f);
}

void MatrixStack::perspective(double fovy, double aspect, double n, double f) {
    // Half the vertical field of view, in radians. For fovy 90 this is 45°, the cotangent is 1,
    // and m[0] becomes 1/aspect.
    const double radians = fovy / 2 * M_PI / 180;
    const double sine = std::sin(radians);
    // GLU leaves the matrix alone for a degenerate lens.
    if (f == n || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    matrix4x4f m;
    m.m[0] = static_cast<float>(cotangent / aspect);
    m.m[5] = static_cast<float>(cotangent);
    // Depth mapping. With n = 1 and f = 3, m[10] is -2 and m[14] is -3, which takes eye z = -1 to
    // -1 and z = -3 to +1 after division by w.
    m.m[10] = static_cast<float>(-(f + n) / (f - n));
    m.m[11] = -1;
    m.m[14] = static_cast<float>(-2 * n * f / (f - n));
    // With m[11] = -1 this makes clip w equal to -z in eye space.
    m.m[15] = 0;
    multiplyTop(m);
#ifdef __EMSCRIPTEN__
    // The browser's GLU replaces the matrix instead of multiplying it.
    glMultMatrixf(m.m);
#else
    gluPerspective(fovy, aspect, n, f);
#endif
}

void MatrixStack::lookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy,
                         double uz) {
    const matrix4x4f m = lookingAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
    multiplyTop(m);
#ifdef __EMSCRIPTEN__
    // The browser's gluLookAt overwrites the matrix, taking it for the eye.
    glMultMatrixf(m.m);
#else
    gluLookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz);
#endif
}

// Reads through of(), not changing(), so looking at the top never flushes sprites.
const matrix4x4f& MatrixStack::current() { return stacks().of(stacks().mode).back(); }

const matrix4x4f& MatrixStack::current(Mode m) { return stacks().of(m).back(); }

const matrix4x4f& MatrixStack::textureMatrix(int unit) {
    static const matrix4x4f identity;
    // Out-of-range units get a shared identity.
    if (unit < 0 || unit >= TEXTURE_UNITS) return identity;
    return stacks().texture[unit].back();
}

// 0 means only the base matrix is on the stack.
int MatrixStack::depth(Mode m) { return static_cast<int>(stacks().of(m).size()) - 1; }

void MatrixStack::reset() { stacks() = Stacks(); }

// Element (row, col) sits at col*4+row. The result a·b applies b to a vector first.
matrix4x4f MatrixStack::multiplied(const matrix4x4f& a, const matrix4x4f& b) {
    matrix4x4f r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

matrix4x4f MatrixStack::translation(float x, float y, float z) {
    matrix4x4f m;
    // Translation sits in the last column, elements 12 to 14.
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

matrix4x4f MatrixStack::rotation(float degrees, float x, float y, float z) {
    matrix4x4f m;
    double axis[3] = {x, y, z};
    // A zero axis gives the identity, avoiding normalising a zero vector.
    if (axis[0] == 0 && axis[1] == 0 && axis[2] == 0) return m;
    normalise(axis);
    const double radians = degrees * M_PI / 180;
    const double c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    const double ax = axis[0], ay = axis[1], az = axis[2];
    // Axis-angle rotation stored column-major. At 90° about z, c = 0 and s = 1 give m[1] = 1 and
    // m[4] = -1, so x goes to y.
    m.m[0] = static_cast<float>(ax * ax * k + c);
    m.m[1] = static_cast<float>(ay * ax * k + az * s);
    m.m[2] = static_cast<float>(ax * az * k - ay * s);
    m.m[4] = static_cast<float>(ax * ay * k - az * s);
    m.m[5] = static_cast<float>(ay * ay * k + c);
    m.m[6] = static_cast<float>(ay * az * k + ax * s);
    m.m[8] = static_cast<float>(ax * az * k + ay * s);
    m.m[9] = static_cast<float>(ay * az * k - ax * s);
    m.m[10] = static_cast<float>(az * az * k + c);
    return m;
}

matrix4x4f MatrixStack::scaling(float x, float y, float z) {
    matrix4x4f m;
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

matrix4x4f MatrixStack::orthographic(double l, double r, double b, double t, double n, double f) {
    matrix4x4f m;
    // A zero-width, zero-height or zero-depth box gives the identity.
    if (l == r || b == t || n == f) return m;
    // For l = 0 and r = 800, m[0] = 2/800 and m[12] = -1, which map x = 0 to -1 and 800 to +1.
    m.m[0] = static_cast<float>(2 / (r - l));
    m.m[5] = static_cast<float>(2 / (t - b));
    m.m[10] = static_cast<float>(-2 / (f - n));
    m.m[12] = static_cast<float>(-(r + l) / (r - l));
    m.m[13] = static_cast<float>(-(t + b) / (t - b));
    m.m[14] = static_cast<float>(-(f + n) / (f - n));
    return m;
}

matrix4x4f MatrixStack::perspectiveFrustum(double l, double r, double b, double t, double n, double f) {
    matrix4x4f m;
    // Degenerate bounds, or a near or far plane not in front of the eye, give the identity.
    if (l == r || b == t || n == f || n <= 0 || f <= 0) return m;
    // In single precision from single-precision bounds, as the driver
    // (Mesa) computes glFrustum, so the mirror holds the very same matrix.
    const float left = static_cast<float>(l), right = static_cast<float>(r);
    const float bottom = static_cast<float>(b), top = static_cast<float>(t);
    const float nearval = static_cast<float>(n), farval = static_cast<float>(f);
    m.m[0] = (2.0f * nearval) / (right - left);
    m.m[5] = (2.0f * nearval) / (top - bottom);
    m.m[8] = (right + left) / (right - left);
    m.m[9] = (top + bottom) / (top - bottom);
    m.m[10] = -(farval + nearval) / (farval - nearval);
    m.m[11] = -1;
    m.m[14] = -(2.0f * farval * nearval) / (farval - nearval);
    m.m[15] = 0;
    return m;
}

namespace {
// GLU's look-at arithmetic, in single precision as GLU does it.
void normaliseSingle(float v[3]) {
    const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    if (r == 0.0f) return;
    v[0] /= r;
    v[1] /= r;
    v[2] /= r;
}

void crossSingle(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
}  // namespace

matrix4x4f MatrixStack::lookingAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux,
                                  double uy, double uz) {
    // Forward runs from eye to centre. Up is rebuilt below as side × forward, so the three axes
    // end up orthogonal.
    float forward[3] = {static_cast<float>(cx - ex), static_cast<float>(cy - ey), static_cast<float>(cz - ez)};
    float up[3] = {static_cast<float>(ux), static_cast<float>(uy), static_cast<float>(uz)};
    float side[3];
    normaliseSingle(forward);
    crossSingle(forward, up, side);
    normaliseSingle(side);
    crossSingle(side, forward, up);
    matrix4x4f m;
    // The rows of the rotation are side, up and -forward. Column-major storage puts row r of
    // column i at i*4+r.
    for (int i = 0; i < 3; ++i) {
        m.m[i * 4 + 0] = side[i];
        m.m[i * 4 + 1] = up[i];
        m.m[i * 4 + 2] = -forward[i];
    }
    // The translation by -eye acts first, moving the eye to the origin before the rotation is
    // applied.
    return multiplied(m, translation(static_cast<float>(-ex), static_cast<float>(-ey), static_cast<float>(-ez)));
}
