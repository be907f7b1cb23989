// The fixed-function calls WebGL has no counterpart for, as the browser
// build gives them: the current program is asked for by its core name,
// mipmaps are made by the driver, and the rest do nothing (their pictures
// differ in the browser; the desktop never compiles this).
#ifdef __EMSCRIPTEN__
#include "platform/GL.h"

extern "C" {
GLhandleARB glGetHandleARB(GLenum) {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<GLhandleARB>(program);
}
GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data) {
    // WebGL takes no component count or sized format: the internal format
    // is the data's own.
    (void)internalFormat;
    glTexImage2D(target, 0, static_cast<GLint>(format), width, height, 0, format, type, data);
    glGenerateMipmap(target);
    return 0;
}
void glActiveStencilFaceEXT(GLenum) {}
void glColorMaterial(GLenum, GLenum) {}
void glDrawPixels(GLsizei, GLsizei, GLenum, GLenum, const void*) {}
void glRasterPos2i(GLint, GLint) {}
void glPushAttrib(GLbitfield) {}
void glPopAttrib() {}
void glDrawBuffer(GLenum) {}
void glReadBuffer(GLenum) {}
void glPointParameterfARB(GLenum, GLfloat) {}
void glPointParameterfvARB(GLenum, const GLfloat*) {}
}
#endif
