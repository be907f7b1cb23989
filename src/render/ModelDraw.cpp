/*
 * Draws a smooth-normalled GLU sphere and sets one vec4 program uniform.
 */
#include "render/ModelDraw.h"

#include "platform/GL.h"
#include "render/CShader.h"
#include "render/SpriteBatch.h"

void ModelDraw::sphere(float radius, int slices, int stacks) {
    GLUquadric* quadric = gluNewQuadric();
    // Nothing is drawn when GLU cannot make a quadric.
    if (!quadric) return;
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluSphere(quadric, radius, slices, stacks);
    gluDeleteQuadric(quadric);
}

void ModelDraw::uniform4(const CShader& shader, const char* name, float x, float y, float z, float w) {
    // Queued sprites are drawn first, under the uniform's old value.
    SpriteBatch::flush();
    glUniform4fARB(glGetUniformLocationARB(shader.getProgram(), name), x, y, z, w);
}
