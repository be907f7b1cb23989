#include "render/GLState.h"

#include "render/MatrixStack.h"

namespace {
unsigned long issued = 0;

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}

GLState::GLState(Policy p) : policy(p) {}

GLState::~GLState() {
    if (policy != RESTORE) return;
    // Latest first, so that settings that depend on another (a texture
    // binding on its unit) go back under the state they were made in.
    for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
        if (it->current != it->found) apply(it->kind, it->name, it->found);
    }
}

void GLState::enable(GLenum capability) { set(CAPABILITY, capability, {GL_TRUE, 0}); }

void GLState::disable(GLenum capability) { set(CAPABILITY, capability, {GL_FALSE, 0}); }

void GLState::setEnabled(GLenum capability, bool on) { set(CAPABILITY, capability, {on ? GL_TRUE : GL_FALSE, 0}); }

void GLState::blendFunc(GLenum source, GLenum destination) {
    set(BLEND_FUNC, 0, {static_cast<GLint>(source), static_cast<GLint>(destination)});
}

void GLState::depthMask(bool writes) { set(DEPTH_MASK, 0, {writes ? GL_TRUE : GL_FALSE, 0}); }

void GLState::depthFunc(GLenum func) { set(DEPTH_FUNC, 0, {static_cast<GLint>(func), 0}); }

void GLState::shadeModel(GLenum model) { set(SHADE_MODEL, 0, {static_cast<GLint>(model), 0}); }

void GLState::hint(GLenum target, GLenum mode) { set(HINT, target, {static_cast<GLint>(mode), 0}); }

void GLState::polygonMode(GLenum mode) {
    set(POLYGON_MODE, 0, {static_cast<GLint>(mode), static_cast<GLint>(mode)});
}

void GLState::matrixMode(GLenum mode) { set(MATRIX_MODE, 0, {static_cast<GLint>(mode), 0}); }

void GLState::activeTexture(GLenum unit) { set(ACTIVE_TEXTURE, 0, {static_cast<GLint>(unit), 0}); }

void GLState::bindTexture2D(GLuint texture) { set(TEXTURE_2D, 0, {static_cast<GLint>(texture), 0}); }

void GLState::textureEnvMode(GLint mode) { set(TEXTURE_ENV_MODE, 0, {mode, 0}); }

void GLState::useProgram(GLhandleARB program) { set(PROGRAM, 0, {static_cast<GLint>(program), 0}); }

void GLState::pixelStore(GLenum parameter, GLint value) { set(PIXEL_STORE, parameter, {value, 0}); }

void GLState::viewport(GLint out[4]) { glGetIntegerv(GL_VIEWPORT, out); }

unsigned long GLState::issuedCalls() { return issued; }

void GLState::set(Kind kind, GLenum name, Value value) {
    Setting* setting = nullptr;
    for (Setting& s : settings) {
        if (s.kind == kind && s.name == name) {
            setting = &s;
            break;
        }
    }
    if (!setting) {
        const Value found = query(kind, name);
        settings.push_back({kind, name, found, found});
        setting = &settings.back();
    }
    if (setting->current == value) return;
    apply(kind, name, value);
    setting->current = value;
}

GLState::Value GLState::query(Kind kind, GLenum name) {
    Value v;
    switch (kind) {
    case CAPABILITY: v.a = glIsEnabled(name) ? GL_TRUE : GL_FALSE; break;
    case BLEND_FUNC: v.a = integer(GL_BLEND_SRC); v.b = integer(GL_BLEND_DST); break;
    case DEPTH_MASK: {
        GLboolean writes = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        v.a = writes ? GL_TRUE : GL_FALSE;
        break;
    }
    case DEPTH_FUNC: v.a = integer(GL_DEPTH_FUNC); break;
    case SHADE_MODEL: v.a = integer(GL_SHADE_MODEL); break;
    case HINT: v.a = integer(name); break;
    case POLYGON_MODE: {
        GLint modes[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        v.a = modes[0];
        v.b = modes[1];
        break;
    }
    case MATRIX_MODE: {
        const MatrixStack::Mode m = MatrixStack::currentMode();
        v.a = m == MatrixStack::PROJECTION ? GL_PROJECTION : m == MatrixStack::TEXTURE ? GL_TEXTURE : GL_MODELVIEW;
        break;
    }
    case ACTIVE_TEXTURE: v.a = integer(GL_ACTIVE_TEXTURE_ARB); break;
    case TEXTURE_2D: v.a = integer(GL_TEXTURE_BINDING_2D); break;
    case TEXTURE_ENV_MODE: glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v.a); break;
    case PROGRAM: v.a = static_cast<GLint>(glGetHandleARB(GL_PROGRAM_OBJECT_ARB)); break;
    case PIXEL_STORE: v.a = integer(name); break;
    }
    return v;
}

void GLState::apply(Kind kind, GLenum name, Value v) {
    ++issued;
    switch (kind) {
    case CAPABILITY:
        if (v.a) glEnable(name);
        else glDisable(name);
        break;
    case BLEND_FUNC: glBlendFunc(static_cast<GLenum>(v.a), static_cast<GLenum>(v.b)); break;
    case DEPTH_MASK: glDepthMask(v.a ? GL_TRUE : GL_FALSE); break;
    case DEPTH_FUNC: glDepthFunc(static_cast<GLenum>(v.a)); break;
    case SHADE_MODEL: glShadeModel(static_cast<GLenum>(v.a)); break;
    case HINT: glHint(name, static_cast<GLenum>(v.a)); break;
    case POLYGON_MODE:
        if (v.a == v.b) {
            glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(v.a));
        } else {
            glPolygonMode(GL_FRONT, static_cast<GLenum>(v.a));
            glPolygonMode(GL_BACK, static_cast<GLenum>(v.b));
        }
        break;
    case MATRIX_MODE:
        // Through the engine's stack, which keeps the matrices.
        MatrixStack::mode(v.a == GL_PROJECTION ? MatrixStack::PROJECTION
                          : v.a == GL_TEXTURE  ? MatrixStack::TEXTURE
                                               : MatrixStack::MODELVIEW);
        break;
    case ACTIVE_TEXTURE:
        glActiveTextureARB(static_cast<GLenum>(v.a));
        MatrixStack::textureUnit(v.a - GL_TEXTURE0_ARB);
        break;
    case TEXTURE_2D: glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.a)); break;
    case TEXTURE_ENV_MODE: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v.a); break;
    case PROGRAM: glUseProgramObjectARB(static_cast<GLhandleARB>(v.a)); break;
    case PIXEL_STORE: glPixelStorei(name, v.a); break;
    }
}
