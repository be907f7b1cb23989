/*
 * Shadows OpenGL's render settings in one process-wide record, so a setter sends a GL call only
 * when the value really changes. Each setting is identified by a Key (kind, name, and texture-unit
 * or stencil-face index). Its value is learnt once, either from OpenGL's initial values after
 * reset() or by querying OpenGL, and is then followed through the calls issue() sends. A GLState
 * scope routes its setters through set(). set() selects the needed unit or face and, under
 * RESTORE, notes the value first found, which the destructor puts back latest first. ForeignCode
 * scopes bracket code that calls OpenGL directly; afterwards the record is forgotten and read
 * again.
 */
#include "render/GLState.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "render/LightState.h"
#include "render/MatrixStack.h"
#include "render/ProgramBinding.h"
#include "render/SpriteBatch.h"

namespace {

// kindName's table is indexed by these values, so both must list the kinds in the same order.
enum Kind {
    CAPABILITY, BLEND_FUNC, DEPTH_MASK, DEPTH_FUNC, SHADE_MODEL, HINT, POLYGON_MODE, MATRIX_MODE, ACTIVE_TEXTURE,
    CLIENT_ACTIVE_TEXTURE, TEXTURE_2D, TEXTURE_ENV_MODE, PROGRAM, PIXEL_STORE, COLOR_MASK, CULL_FACE_MODE,
    POLYGON_OFFSET, ACTIVE_STENCIL_FACE, STENCIL_FUNC, STENCIL_OP, STENCIL_MASK
};

using Key = GLState::Key;
using Value = GLState::Value;

// When known is false, value is stale, and the next known() refills it from the defaults or from
// OpenGL.
struct Entry {
    Key key;
    Value value;
    bool known;
};

// What OpenGL's settings are. After reset() a setting not yet in the list
// has OpenGL's default; after resynchronise() it is read from OpenGL.
struct Record {
    // A linear list searched by key. push_back can move it, so no reference into it may be kept
    // across a call that might add a key.
    std::vector<Entry> entries;
    // Set by reset(): a key not yet in the list takes defaultOf's value instead of a glGet.
    bool defaultsHold = false;
    // The number of ForeignCode scopes alive. While it is nonzero, each new GLState forgets the
    // record, and stencilAsCleared() reports false.
    int foreign = 0;
    // Counts the calls issue() sends, for issuedCalls().
    unsigned long issued = 0;
    // The stencil buffer holds its clear value everywhere: cleared, and the
    // stencil test (without which nothing writes it) off ever since.
    bool stencilAsCleared = true;
};

// A function-local static, so the record is built on first use by any caller.
Record& record() {
    static Record r;
    return r;
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// A mask read as an integer: OpenGL clamps all-ones (the default) to the
// largest integer, which stands for all ones again here.
GLint mask(GLenum name) {
    // Example: an all-ones write mask reads back as 0x7FFFFFFF and is stored as -1, the same value
    // defaultOf gives, so a compare with the default succeeds.
    const GLint value = integer(name);
    return value == 0x7FFFFFFF ? -1 : value;
}

// Polygon-offset floats are kept bit for bit in GLint slots, so that Value's comparison treats
// them exactly like the integer settings.
GLint floatBits(float f) {
    GLint bits = 0;
    static_assert(sizeof bits == sizeof f, "a float fits a GLint");
    std::memcpy(&bits, &f, sizeof f);
    return bits;
}

float bitsFloat(GLint bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Settings kept separately for each texture unit; their Key carries the unit number as its index.
bool perUnit(int kind, GLenum name) {
    if (kind == TEXTURE_2D || kind == TEXTURE_ENV_MODE) return true;
    if (kind != CAPABILITY) return false;
    switch (name) {
    case GL_TEXTURE_1D:
    case GL_TEXTURE_2D:
    case GL_TEXTURE_3D:
    case GL_TEXTURE_CUBE_MAP:
    case GL_TEXTURE_RECTANGLE_ARB:
    case GL_TEXTURE_GEN_S:
    case GL_TEXTURE_GEN_T:
    case GL_TEXTURE_GEN_R:
    case GL_TEXTURE_GEN_Q:
        return true;
    default:
        return false;
    }
}

// The stencil settings are kept separately for the front face (index 0) and the back face (index
// 1).
bool perFace(int kind) { return kind == STENCIL_FUNC || kind == STENCIL_OP || kind == STENCIL_MASK; }

// Two-sided stencil needs both the extension and a loaded entry point for glActiveStencilFaceEXT.
bool twoSidedStencil() { return GLEW_EXT_stencil_two_side && glActiveStencilFaceEXT; }

// OpenGL's initial value for each kind in a new context. Among capabilities, only dither and
// multisample start enabled here. A stencil mask of -1 stands for all ones.
Value defaultOf(const Key& key) {
    switch (key.kind) {
    case CAPABILITY: return {key.name == GL_DITHER || key.name == GL_MULTISAMPLE ? GL_TRUE : GL_FALSE};
    case BLEND_FUNC: return {GL_ONE, GL_ZERO};
    case DEPTH_MASK: return {GL_TRUE};
    case DEPTH_FUNC: return {GL_LESS};
    case SHADE_MODEL: return {GL_SMOOTH};
    case HINT: return {GL_DONT_CARE};
    case POLYGON_MODE: return {GL_FILL, GL_FILL};
    case ACTIVE_TEXTURE:
    case CLIENT_ACTIVE_TEXTURE: return {GL_TEXTURE0_ARB};
    case TEXTURE_2D: return {0};
    case TEXTURE_ENV_MODE: return {GL_MODULATE};
    case PROGRAM: return {0};
    case PIXEL_STORE: return {key.name == GL_UNPACK_ALIGNMENT || key.name == GL_PACK_ALIGNMENT ? 4 : 0};
    // Bit i stands for colour channel i: red 1, green 2, blue 4, alpha 8. So 0xF writes all four
    // channels, and 0 writes none.
    case COLOR_MASK: return {0xF};
    case CULL_FACE_MODE: return {GL_BACK};
    case POLYGON_OFFSET: return {floatBits(0), floatBits(0)};
    case ACTIVE_STENCIL_FACE: return {GL_FRONT};
    case STENCIL_FUNC: return {GL_ALWAYS, 0, -1};
    case STENCIL_OP: return {GL_KEEP, GL_KEEP, GL_KEEP};
    case STENCIL_MASK: return {-1};
    default: return {};
    }
}

// Any value other than projection or texture maps to modelview.
MatrixStack::Mode stackMode(GLint mode) {
    return mode == GL_PROJECTION ? MatrixStack::PROJECTION
           : mode == GL_TEXTURE  ? MatrixStack::TEXTURE
                                 : MatrixStack::MODELVIEW;
}

// The mode is taken from the engine's MatrixStack rather than asked of OpenGL.
GLint matrixModeNow() {
    const MatrixStack::Mode m = MatrixStack::currentMode();
    return m == MatrixStack::PROJECTION ? GL_PROJECTION : m == MatrixStack::TEXTURE ? GL_TEXTURE : GL_MODELVIEW;
}

// Reads a setting from OpenGL; a setting of a unit or a face is read with
// that unit or face active.
Value query(const Key& key) {
    Value v;
#ifdef __EMSCRIPTEN__
    // WebGL cannot be asked for these: a value no setting has, so that the
    // next setter issues its call.
    if (key.kind == HINT || key.kind == CLIENT_ACTIVE_TEXTURE) return v;
#endif
    switch (key.kind) {
    // Booleans are stored as GL_TRUE or GL_FALSE, the same values flag() produces, so a query and
    // a setter's value compare equal.
    case CAPABILITY: v.a = glIsEnabled(key.name) ? GL_TRUE : GL_FALSE; break;
    case BLEND_FUNC: v.a = integer(GL_BLEND_SRC); v.b = integer(GL_BLEND_DST); break;
    case DEPTH_MASK: {
        GLboolean writes = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        v.a = writes ? GL_TRUE : GL_FALSE;
        break;
    }
    case DEPTH_FUNC: v.a = integer(GL_DEPTH_FUNC); break;
    case SHADE_MODEL: v.a = integer(GL_SHADE_MODEL); break;
    case HINT: v.a = integer(key.name); break;
    case POLYGON_MODE: {
        GLint modes[2] = {GL_FILL, GL_FILL};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        v.a = modes[0];
        v.b = modes[1];
        break;
    }
    case MATRIX_MODE: v.a = matrixModeNow(); break;
    case ACTIVE_TEXTURE: v.a = integer(GL_ACTIVE_TEXTURE_ARB); break;
    case CLIENT_ACTIVE_TEXTURE: v.a = integer(GL_CLIENT_ACTIVE_TEXTURE_ARB); break;
    case TEXTURE_2D: v.a = integer(GL_TEXTURE_BINDING_2D); break;
    case TEXTURE_ENV_MODE: glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v.a); break;
    case PROGRAM: v.a = static_cast<GLint>(glGetHandleARB(GL_PROGRAM_OBJECT_ARB)); break;
    case PIXEL_STORE: v.a = integer(key.name); break;
    case COLOR_MASK: {
        GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        for (int i = 0; i < 4; ++i)
            if (mask[i]) v.a |= 1 << i;
        break;
    }
    case CULL_FACE_MODE: v.a = integer(GL_CULL_FACE_MODE); break;
    case POLYGON_OFFSET: {
        GLfloat factor = 0, units = 0;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
        v.a = floatBits(factor);
        v.b = floatBits(units);
        break;
    }
    // Without two-sided stencil, only the front face exists, so it is reported without asking
    // OpenGL.
    case ACTIVE_STENCIL_FACE: v.a = twoSidedStencil() ? integer(GL_ACTIVE_STENCIL_FACE_EXT) : GL_FRONT; break;
    case STENCIL_FUNC:
        v.a = integer(GL_STENCIL_FUNC);
        v.b = integer(GL_STENCIL_REF);
        v.c = mask(GL_STENCIL_VALUE_MASK);
        break;
    case STENCIL_OP:
        v.a = integer(GL_STENCIL_FAIL);
        v.b = integer(GL_STENCIL_PASS_DEPTH_FAIL);
        v.c = integer(GL_STENCIL_PASS_DEPTH_PASS);
        break;
    case STENCIL_MASK: v.a = mask(GL_STENCIL_WRITEMASK); break;
    default: break;
    }
    return v;
}

// Sends one setting to OpenGL without comparing it to anything; callers decide whether the value
// differs. It does not update the record.
void issue(const Key& key, Value v) {
    // Sprites waiting were set up under the state as it is.
    SpriteBatch::flush();
    ++record().issued;
    // Enabling the stencil test is what lets drawing write the stencil buffer, so the as-cleared
    // flag drops here. Disabling the test does not raise it again; only stencilCleared() and
    // reset() do.
    if (key.kind == CAPABILITY && key.name == GL_STENCIL_TEST && v.a) record().stencilAsCleared = false;
    switch (key.kind) {
    case CAPABILITY:
#ifdef __EMSCRIPTEN__
        // WebGL's points are always sprites: there is no switch to call.
        if (key.name != GL_POINT_SPRITE_ARB) {
            if (v.a) glEnable(key.name);
            else glDisable(key.name);
        }
        ProgramBinding::capability(key.name, key.index, v.a != 0);
#else
        if (v.a) glEnable(key.name);
        else glDisable(key.name);
#endif
        break;
    case BLEND_FUNC: glBlendFunc(static_cast<GLenum>(v.a), static_cast<GLenum>(v.b)); break;
    case DEPTH_MASK: glDepthMask(v.a ? GL_TRUE : GL_FALSE); break;
    case DEPTH_FUNC: glDepthFunc(static_cast<GLenum>(v.a)); break;
    case SHADE_MODEL: glShadeModel(static_cast<GLenum>(v.a)); break;
    case HINT:
#ifdef __EMSCRIPTEN__
        // WebGL knows the mipmap hint only; the others are advice it lacks.
        if (key.name != GL_GENERATE_MIPMAP_HINT) break;
#endif
        glHint(key.name, static_cast<GLenum>(v.a));
        break;
    case POLYGON_MODE:
        // Equal front and back modes go out as a single call for both faces.
        if (v.a == v.b) {
            glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(v.a));
        } else {
            glPolygonMode(GL_FRONT, static_cast<GLenum>(v.a));
            glPolygonMode(GL_BACK, static_cast<GLenum>(v.b));
        }
        break;
    case MATRIX_MODE:
        // Through the engine's stack, which keeps the matrices.
        MatrixStack::mode(stackMode(v.a));
        break;
    case ACTIVE_TEXTURE:
        glActiveTextureARB(static_cast<GLenum>(v.a));
        // Keeps MatrixStack's texture unit in step with OpenGL's, so texture-matrix operations
        // reach the unit that is now active.
        MatrixStack::textureUnit(v.a - GL_TEXTURE0_ARB);
        break;
    case CLIENT_ACTIVE_TEXTURE: glClientActiveTextureARB(static_cast<GLenum>(v.a)); break;
    case TEXTURE_2D: glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(v.a)); break;
    case TEXTURE_ENV_MODE: glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v.a); break;
    case PROGRAM:
#ifdef __EMSCRIPTEN__
        // WebGL has no fixed-function lighting: a program stands in for it.
        ProgramBinding::useProgram(static_cast<GLuint>(v.a));
#else
        glUseProgramObjectARB(static_cast<GLhandleARB>(v.a));
#endif
        break;
    case PIXEL_STORE: glPixelStorei(key.name, v.a); break;
    case COLOR_MASK: glColorMask((v.a & 1) != 0, (v.a & 2) != 0, (v.a & 4) != 0, (v.a & 8) != 0); break;
    case CULL_FACE_MODE: glCullFace(static_cast<GLenum>(v.a)); break;
    case POLYGON_OFFSET: glPolygonOffset(bitsFloat(v.a), bitsFloat(v.b)); break;
    case ACTIVE_STENCIL_FACE:
        // Without the extension, no call is sent, and the record alone holds the requested face.
        if (twoSidedStencil()) glActiveStencilFaceEXT(static_cast<GLenum>(v.a));
        break;
    case STENCIL_FUNC: glStencilFunc(static_cast<GLenum>(v.a), v.b, static_cast<GLuint>(v.c)); break;
    case STENCIL_OP:
        glStencilOp(static_cast<GLenum>(v.a), static_cast<GLenum>(v.b), static_cast<GLenum>(v.c));
        break;
    case STENCIL_MASK: glStencilMask(static_cast<GLuint>(v.a)); break;
    default: break;
    }
}

// Adds an unknown entry when the key is new. The push_back may move every entry, so a reference
// obtained earlier may no longer be valid.
Entry& entry(const Key& key) {
    for (Entry& e : record().entries)
        if (e.key == key) return e;
    record().entries.push_back({key, {}, false});
    return record().entries.back();
}

// The setting's value; read (or taken from the defaults) the first time.
// A setting of a unit or face must be read with that unit or face active.
Value& known(const Key& key) {
    // Returns a reference into the record, which stays valid only until something adds a key.
    Entry& e = entry(key);
    if (key.kind == MATRIX_MODE) {
        // The engine's matrix stack holds the mode.
        e.value.a = matrixModeNow();
        e.known = true;
    } else if (!e.known) {
        e.value = record().defaultsHold ? defaultOf(key) : query(key);
        // Learning the active unit also tells MatrixStack which unit is current.
        if (key.kind == ACTIVE_TEXTURE) MatrixStack::textureUnit(e.value.a - GL_TEXTURE0_ARB);
        e.known = true;
    }
    return e.value;
}

const Key ACTIVE_UNIT_KEY{ACTIVE_TEXTURE, 0, 0};
const Key ACTIVE_FACE_KEY{ACTIVE_STENCIL_FACE, 0, 0};

// Unit number from 0; GL_TEXTURE0_ARB + 2 gives 2.
int activeUnit() { return known(ACTIVE_UNIT_KEY).a - GL_TEXTURE0_ARB; }
// 1 for the back face and 0 for the front, the same indexing perFace keys use.
int activeFace() { return known(ACTIVE_FACE_KEY).a == GL_BACK ? 1 : 0; }

// Fills the index from the unit or face active at the time of the call. With unit 1 active, for
// example, enabling GL_TEXTURE_2D gets the key {CAPABILITY, GL_TEXTURE_2D, 1}.
Key keyOf(int kind, GLenum name) {
    if (perUnit(kind, name)) return {kind, name, activeUnit()};
    if (perFace(kind)) return {kind, name, activeFace()};
    return {kind, name, 0};
}

// Sets the value if it differs; no scope remembers the change.
// No reference into the record is held across issue(): what it calls may
// add settings to the record, which moves them.
void change(const Key& key, Value value) {
    // known() is called twice instead of keeping a reference, because issue() may add keys.
    if (known(key) == value) return;
    issue(key, value);
    known(key) = value;
}

// Makes the key's unit or face the active one, so its setting can be read or set.
void select(const Key& key) {
    // Goes through change(), so no scope records this switch; the RESTORE destructor puts the
    // active unit and face back itself at its end.
    if (perUnit(key.kind, key.name) && key.index != activeUnit())
        change(ACTIVE_UNIT_KEY, {static_cast<GLint>(GL_TEXTURE0_ARB + key.index)});
    if (perFace(key.kind) && key.index != activeFace())
        change(ACTIVE_FACE_KEY, {key.index == 1 ? GL_BACK : GL_FRONT});
}

// Keeps the keys but marks every value unknown, so each value is read from OpenGL on its next use.
// It also stops assuming the defaults and stops assuming a cleared stencil buffer.
void forget() {
    for (Entry& e : record().entries) e.known = false;
    record().defaultsHold = false;
    record().stencilAsCleared = false;
}

// Kept by the attribute groups ScenePass pushes around an application's drawing.
bool poppedWithAttributes(int kind) {
    // Only these kinds get their saved values back after a ForeignCode scope that ends with
    // ATTRIBUTES_POPPED; the others stay unknown.
    switch (kind) {
    case CAPABILITY: case BLEND_FUNC: case DEPTH_MASK: case DEPTH_FUNC: case SHADE_MODEL: case POLYGON_MODE:
    case ACTIVE_TEXTURE: case TEXTURE_2D: case TEXTURE_ENV_MODE: case COLOR_MASK: case CULL_FACE_MODE:
    case POLYGON_OFFSET:
        return true;
    default:
        return false;
    }
}

Value enumValue(GLenum e) { return {static_cast<GLint>(e)}; }

// Whether the record knows the setting has the value, without selecting its
// unit or face (false when it would have to read OpenGL).
bool holds(const Key& key, Value value) {
    // Only an entry already known, or defaults still holding, can give true. So apply() can skip a
    // unit without selecting it or reading OpenGL.
    for (const Entry& e : record().entries)
        if (e.key == key) return e.known && e.value == value;
    return record().defaultsHold && defaultOf(key) == value;
}
Value flag(bool on) { return {on ? GL_TRUE : GL_FALSE}; }

const char* kindName(int kind) {
    static const char* const names[] = {
        "capability", "blend func", "depth mask", "depth func", "shade model", "hint", "polygon mode",
        "matrix mode", "active texture", "client active texture", "texture binding", "texture env mode",
        "program", "pixel store", "colour mask", "cull face mode", "polygon offset", "active stencil face",
        "stencil func", "stencil op", "stencil mask"};
    // A kind outside the table prints "?" instead of indexing past its end.
    return kind >= 0 && kind < static_cast<int>(sizeof names / sizeof names[0]) ? names[kind] : "?";
}

}  // namespace

// Foreign code may have changed anything since the last scope, so the record is forgotten before
// this scope reads or sets anything.
GLState::GLState(Policy p) : policy(p) {
    // Foreign code may have changed anything since the last scope.
    if (record().foreign > 0) forget();
}

// Example: a scope that starts on unit 0, activates unit 1 and enables texturing there has the
// changes [active unit: found 0, unit-1 texturing: found off]. unitAfter becomes unit 0. The loop
// selects unit 1 and turns texturing off, and then unit 0 is made active again.
GLState::~GLState() {
    // A KEEP scope leaves every setting it made in force.
    if (policy != RESTORE) return;
    // The active unit and face stay what they are unless this scope changed
    // them; restoring a unit's setting may select its unit on the way.
    Value unitAfter = known(ACTIVE_UNIT_KEY);
    Value faceAfter = known(ACTIVE_FACE_KEY);
    for (const Change& c : changes) {
        if (c.key == ACTIVE_UNIT_KEY) unitAfter = c.found;
        if (c.key == ACTIVE_FACE_KEY) faceAfter = c.found;
    }
    // Latest first, so that settings that depend on another go back under
    // the state they were made in.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (it->key == ACTIVE_UNIT_KEY || it->key == ACTIVE_FACE_KEY) continue;
        select(it->key);
        change(it->key, it->found);
    }
    // The face and unit go back last, because select() inside the loop may have switched them.
    change(ACTIVE_FACE_KEY, faceAfter);
    change(ACTIVE_UNIT_KEY, unitAfter);
}

void GLState::enable(GLenum capability) { set(CAPABILITY, capability, flag(true)); }

void GLState::disable(GLenum capability) { set(CAPABILITY, capability, flag(false)); }

// Like enable and disable, this is recorded against the unit or face active now, for the per-unit
// capabilities.
void GLState::setEnabled(GLenum capability, bool on) { set(CAPABILITY, capability, flag(on)); }

void GLState::blendFunc(GLenum source, GLenum destination) {
    set(BLEND_FUNC, 0, {static_cast<GLint>(source), static_cast<GLint>(destination)});
}

void GLState::depthMask(bool writes) { set(DEPTH_MASK, 0, flag(writes)); }

void GLState::depthFunc(GLenum func) { set(DEPTH_FUNC, 0, enumValue(func)); }

void GLState::shadeModel(GLenum model) { set(SHADE_MODEL, 0, enumValue(model)); }

void GLState::hint(GLenum target, GLenum mode) { set(HINT, target, enumValue(mode)); }

// Front and back always get the same mode from this setter.
void GLState::polygonMode(GLenum mode) {
    set(POLYGON_MODE, 0, {static_cast<GLint>(mode), static_cast<GLint>(mode)});
}

void GLState::matrixMode(GLenum mode) { set(MATRIX_MODE, 0, enumValue(mode)); }

void GLState::activeTexture(GLenum unit) { set(ACTIVE_TEXTURE, 0, enumValue(unit)); }

void GLState::clientActiveTexture(GLenum unit) { set(CLIENT_ACTIVE_TEXTURE, 0, enumValue(unit)); }

// The binding is recorded for the active unit, because keyOf treats TEXTURE_2D as per unit.
void GLState::bindTexture2D(GLuint texture) { set(TEXTURE_2D, 0, {static_cast<GLint>(texture)}); }

void GLState::textureEnvMode(GLint mode) { set(TEXTURE_ENV_MODE, 0, {mode}); }

void GLState::useProgram(GLhandleARB program) { set(PROGRAM, 0, {static_cast<GLint>(program)}); }

void GLState::pixelStore(GLenum parameter, GLint value) { set(PIXEL_STORE, parameter, {value}); }

// All four channels together: 0xF or 0, as defaultOf and query encode the mask.
void GLState::colorMask(bool writes) { set(COLOR_MASK, 0, {writes ? 0xF : 0}); }

void GLState::cullFace(GLenum mode) { set(CULL_FACE_MODE, 0, enumValue(mode)); }

void GLState::polygonOffset(float factor, float units) {
    set(POLYGON_OFFSET, 0, {floatBits(factor), floatBits(units)});
}

void GLState::activeStencilFace(GLenum face) { set(ACTIVE_STENCIL_FACE, 0, enumValue(face)); }

void GLState::stencilFunc(GLenum func, GLint reference, GLuint mask) {
    set(STENCIL_FUNC, 0, {static_cast<GLint>(func), reference, static_cast<GLint>(mask)});
}

void GLState::stencilOp(GLenum fail, GLenum depthFail, GLenum depthPass) {
    set(STENCIL_OP, 0, {static_cast<GLint>(fail), static_cast<GLint>(depthFail), static_cast<GLint>(depthPass)});
}

void GLState::stencilMask(GLuint mask) { set(STENCIL_MASK, 0, {static_cast<GLint>(mask)}); }

// Only the pass fields that hold a value are set. The back stencil face is set before the front
// one, so the active stencil face ends on the front.
void GLState::apply(const PassState& pass) {
    auto capability = [this](GLenum name, const std::optional<bool>& on) {
        if (on) setEnabled(name, *on);
    };
    capability(GL_DEPTH_TEST, pass.depthTest);
    if (pass.depthWrites) depthMask(*pass.depthWrites);
    if (pass.depthFunc) depthFunc(*pass.depthFunc);
    if (pass.colorWrites) colorMask(*pass.colorWrites);
    capability(GL_BLEND, pass.blend);
    if (pass.blendFunc) blendFunc(pass.blendFunc->source, pass.blendFunc->destination);
    capability(GL_LIGHTING, pass.lighting);
    capability(GL_LIGHT0, pass.light0);
    capability(GL_CULL_FACE, pass.cullFace);
    if (pass.cullMode) cullFace(*pass.cullMode);
    capability(GL_POLYGON_OFFSET_FILL, pass.polygonOffsetFill);
    if (pass.polygonOffset) polygonOffset(pass.polygonOffset->factor, pass.polygonOffset->units);
    capability(GL_STENCIL_TEST, pass.stencilTest);
    if (pass.stencilTwoSide && twoSidedStencil()) setEnabled(GL_STENCIL_TEST_TWO_SIDE_EXT, *pass.stencilTwoSide);
    auto stencilFace = [this](GLenum face, const PassState::StencilFace& s) {
        activeStencilFace(face);
        stencilOp(s.fail, s.depthFail, s.depthPass);
        stencilMask(s.writeMask);
        stencilFunc(s.func, s.reference, s.valueMask);
    };
    if (pass.stencilBack && twoSidedStencil()) stencilFace(GL_BACK, *pass.stencilBack);
    if (pass.stencil) stencilFace(GL_FRONT, *pass.stencil);
    // The unit active on entry, to return to after the loop when the pass names no active unit.
    const GLenum unitBefore = static_cast<GLenum>(known(ACTIVE_UNIT_KEY).a);
    for (int unit = 0; unit < PassState::TEXTURE_UNITS; ++unit) {
        const PassState::TextureUnit& u = pass.textureUnits[unit];
        // A unit already as asked is not selected at all.
        const bool enabledAsAsked = !u.enabled || holds({CAPABILITY, GL_TEXTURE_2D, unit}, flag(*u.enabled));
        const bool boundAsAsked = !u.texture || holds({TEXTURE_2D, 0, unit}, {static_cast<GLint>(*u.texture)});
        if (enabledAsAsked && boundAsAsked) continue;
        activeTexture(GL_TEXTURE0_ARB + unit);
        if (u.enabled) setEnabled(GL_TEXTURE_2D, *u.enabled);
        if (u.texture) bindTexture2D(*u.texture);
    }
    // Ends on the pass's active unit or, when the pass names none, on the one active before the
    // loop.
    activeTexture(pass.activeTexture ? *pass.activeTexture : unitBefore);
    if (pass.program) useProgram(*pass.program);
}

// Fills every field of a PassState from the record, querying OpenGL only for settings not yet
// known. The result can be given to apply() to reproduce the current state.
PassState GLState::current() {
    PassState p;
    auto on = [](GLenum name) { return known({CAPABILITY, name, 0}).a != 0; };
    auto single = [](int kind) { return static_cast<GLenum>(known({kind, 0, 0}).a); };
    p.depthTest = on(GL_DEPTH_TEST);
    p.depthWrites = known({DEPTH_MASK, 0, 0}).a != 0;
    p.depthFunc = single(DEPTH_FUNC);
    p.colorWrites = known({COLOR_MASK, 0, 0}).a == 0xF;
    p.blend = on(GL_BLEND);
    const Value blend = known({BLEND_FUNC, 0, 0});
    p.blendFunc = PassState::BlendFunc{static_cast<GLenum>(blend.a), static_cast<GLenum>(blend.b)};
    p.lighting = on(GL_LIGHTING);
    p.light0 = on(GL_LIGHT0);
    p.cullFace = on(GL_CULL_FACE);
    p.cullMode = single(CULL_FACE_MODE);
    p.polygonOffsetFill = on(GL_POLYGON_OFFSET_FILL);
    const Value offset = known({POLYGON_OFFSET, 0, 0});
    p.polygonOffset = PassState::PolygonOffset{bitsFloat(offset.a), bitsFloat(offset.b)};
    p.stencilTest = on(GL_STENCIL_TEST);
    // Units and faces other than the active ones are read with theirs
    // selected, and the active ones put back.
    GLState reading;
    auto face = [&reading](GLenum which) {
        reading.activeStencilFace(which);
        const int index = which == GL_BACK ? 1 : 0;
        const Value f = known({STENCIL_FUNC, 0, index});
        const Value o = known({STENCIL_OP, 0, index});
        PassState::StencilFace s;
        s.func = static_cast<GLenum>(f.a);
        s.reference = f.b;
        s.valueMask = static_cast<GLuint>(f.c);
        s.fail = static_cast<GLenum>(o.a);
        s.depthFail = static_cast<GLenum>(o.b);
        s.depthPass = static_cast<GLenum>(o.c);
        s.writeMask = static_cast<GLuint>(known({STENCIL_MASK, 0, index}).a);
        return s;
    };
    // Two-sided stencil and the back face are filled in only when the extension is present;
    // otherwise those fields stay unset.
    if (twoSidedStencil()) {
        p.stencilTwoSide = on(GL_STENCIL_TEST_TWO_SIDE_EXT);
        p.stencilBack = face(GL_BACK);
    }
    p.stencil = face(GL_FRONT);
    p.activeTexture = static_cast<GLenum>(known(ACTIVE_UNIT_KEY).a);
    for (int unit = 0; unit < PassState::TEXTURE_UNITS; ++unit) {
        // Each unit must be active before its per-unit keys can be read; the reading scope
        // switches units this way.
        reading.activeTexture(GL_TEXTURE0_ARB + unit);
        p.textureUnits[unit].enabled = known({CAPABILITY, GL_TEXTURE_2D, unit}).a != 0;
        p.textureUnits[unit].texture = static_cast<GLuint>(known({TEXTURE_2D, 0, unit}).a);
    }
    p.program = static_cast<GLhandleARB>(known({PROGRAM, 0, 0}).a);
    return p;
}

// The texture bound on the currently active unit.
GLuint GLState::boundTexture2D() { return static_cast<GLuint>(known(keyOf(TEXTURE_2D, 0)).a); }

GLhandleARB GLState::program() { return static_cast<GLhandleARB>(known({PROGRAM, 0, 0}).a); }

// Read straight from OpenGL each time; the viewport is not part of the record.
void GLState::viewport(GLint out[4]) { glGetIntegerv(GL_VIEWPORT, out); }

unsigned long GLState::issuedCalls() { return record().issued; }

// For a new context: every key is dropped and OpenGL's initial values are assumed without any
// glGet. LightState, and under Emscripten ProgramBinding, are reset with it.
void GLState::reset() {
    record().entries.clear();
    record().defaultsHold = true;
    // A new context's buffers: Mesa fills them with zeros, the clear value.
    record().stencilAsCleared = true;
    LightState::reset();
#ifdef __EMSCRIPTEN__
    ProgramBinding::reset();
#endif
}

void GLState::resynchronise() { forget(); }

// False while any ForeignCode scope is alive, since the record cannot vouch for what that code
// drew.
bool GLState::stencilAsCleared() { return record().stencilAsCleared && record().foreign == 0; }

void GLState::stencilCleared() {
    // With the test on, the next drawing may write it again; a clear under a
    // write mask the record does not know to be all ones may have kept bits.
    // The clear writes through the front face's mask; the engine's windows
    // have 8 stencil bits.
    GLState reading;
    reading.activeStencilFace(GL_FRONT);
    // -1 & 0xFF gives 0xFF, so the default mask counts as whole. A mask of 0x0F does not, and
    // leaves the flag false.
    const bool wholeMask = (known({STENCIL_MASK, 0, 0}).a & 0xFF) == 0xFF;
    record().stencilAsCleared = known(keyOf(CAPABILITY, GL_STENCIL_TEST)).a == 0 && wholeMask;
}

// When OpenGL deletes a bound texture, the binding goes back to 0, so every unit's recorded
// binding to this name becomes 0. Sprites still batched with the texture are drawn first.
void GLState::textureDeleted(GLuint texture) {
    // Name 0 is never a deleted texture, so it is skipped.
    if (texture == 0) return;
    SpriteBatch::flush();
    for (Entry& e : record().entries)
        if (e.key.kind == TEXTURE_2D && e.value.a == static_cast<GLint>(texture)) e.value.a = 0;
}

// A debugging check: queries OpenGL for each known entry and lists those whose recorded value
// differs. The unit and face are switched with direct GL calls, around the record rather than
// through it, and put back after each query.
std::vector<std::string> GLState::differencesFromOpenGL() {
    std::vector<std::string> differences;
    const GLint unit = integer(GL_ACTIVE_TEXTURE_ARB);
    const GLint face = twoSidedStencil() ? integer(GL_ACTIVE_STENCIL_FACE_EXT) : GL_FRONT;
    for (const Entry& e : record().entries) {
        if (!e.known) continue;
        if (perUnit(e.key.kind, e.key.name)) glActiveTextureARB(GL_TEXTURE0_ARB + e.key.index);
        if (perFace(e.key.kind) && twoSidedStencil()) glActiveStencilFaceEXT(e.key.index == 1 ? GL_BACK : GL_FRONT);
        Value real = query(e.key);
        // query() takes the matrix mode from MatrixStack, so OpenGL's own mode is read here to
        // compare against.
        if (e.key.kind == MATRIX_MODE) real.a = integer(GL_MATRIX_MODE);
        glActiveTextureARB(static_cast<GLenum>(unit));
        if (twoSidedStencil()) glActiveStencilFaceEXT(static_cast<GLenum>(face));
        if (real == e.value) continue;
        char line[160];
        // One line per mismatch: the kind's name, the key's name in hex, its index, then the
        // recorded and real values.
        std::snprintf(line, sizeof line, "%s 0x%04X (unit/face %d): recorded %d %d %d, OpenGL has %d %d %d",
                      kindName(e.key.kind), e.key.name, e.key.index, e.value.a, e.value.b, e.value.c, real.a,
                      real.b, real.c);
        differences.emplace_back(line);
    }
    return differences;
}

// Flushes the batch so waiting sprites draw under the state the record knows. The foreign count is
// raised, and for ATTRIBUTES_POPPED every entry is copied so it can be put back later.
GLState::ForeignCode::ForeignCode(Ending e) : ending(e) {
    SpriteBatch::flush();
    ++record().foreign;
    if (ending != ATTRIBUTES_POPPED) return;
    for (const Entry& entry : record().entries) saved.push_back({entry.key, entry.value, entry.known});
}

// Forgets the whole record. For ATTRIBUTES_POPPED, the kinds the attribute stack restores then get
// their saved values and known flags back, and every other kind stays unknown.
GLState::ForeignCode::~ForeignCode() {
    --record().foreign;
    forget();
    if (ending != ATTRIBUTES_POPPED) return;
#ifdef __EMSCRIPTEN__
    // WebGL has no attribute stack (glPopAttrib does nothing there): the
    // settings it would put back are issued again, the active unit last.
    const Saved* unit = nullptr;
    for (const Saved& s : saved) {
        if (!s.known || !poppedWithAttributes(s.key.kind)) continue;
        if (s.key.kind == ACTIVE_TEXTURE) {
            unit = &s;
            continue;
        }
        select(s.key);
        issue(s.key, s.value);
    }
    // The active unit is issued last, so the per-unit settings above, which select their own
    // units, leave the saved unit active.
    if (unit) issue(unit->key, unit->value);
#endif
    for (Entry& entry : record().entries) {
        if (!poppedWithAttributes(entry.key.kind)) continue;
        for (const Saved& s : saved) {
            if (!(s.key == entry.key)) continue;
            entry.value = s.value;
            entry.known = s.known;
            // MatrixStack is told which unit is active again, as known() does when it learns the
            // active unit.
            if (s.known && s.key.kind == ACTIVE_TEXTURE) MatrixStack::textureUnit(s.value.a - GL_TEXTURE0_ARB);
        }
    }
}

void GLState::set(int kind, GLenum name, Value value) { set(keyOf(kind, name), value); }

// Under RESTORE, only the first value found for a key is noted. For example, turning blending on,
// off and on again in one scope restores the value from before the first change, not an
// intermediate one. A repeat of the current value sends no GL call.
void GLState::set(const Key& key, Value value) {
    select(key);
    const Value current = known(key);
    if (policy == RESTORE) {
        bool seen = false;
        for (const Change& c : changes) seen = seen || c.key == key;
        if (!seen) changes.push_back({key, current});
    }
    if (current == value) return;
    issue(key, value);
    // Looked up again: see change().
    known(key) = value;
}
