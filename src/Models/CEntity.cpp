#include "Models/CEntity.h"

#include "platform/GL.h"
#include "render/GLState.h"

CEntity::CEntity() : position(0, 0, 0), scale(1, 1, 1), rotationAngle(0), rotationAxis(0, 1, 0) {}

void CEntity::transformPoints(CVector3& a, CVector3& b) {
    transform.setScale(scale);
    transform.transformPoint(a);
    transform.transformPoint(b);
    transform.setRotationY(rotationAngle);
    transform.transformPoint(a);
    transform.transformPoint(b);
    transform.setTranslation(position);
    transform.transformPoint(a);
    transform.transformPoint(b);
}

void CEntity::setBounds(const CVector3& min, const CVector3& max) {
    boundsMin = min;
    boundsMax = max;
    transformPoints(boundsMin, boundsMax);
}

void CEntity::applyTransform() {
    glTranslatef(position.x, position.y, position.z);
    glRotatef(rotationAngle, rotationAxis.x, rotationAxis.y, rotationAxis.z);
    glScalef(scale.x, scale.y, scale.z);
}

void CEntity::drawBoxEdges(const CVector3& a, const CVector3& b) {
    const float corners[8][3] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                                 {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    glBegin(GL_LINES);
    for (const auto& edge : edges) {
        glVertex3fv(corners[edge[0]]);
        glVertex3fv(corners[edge[1]]);
    }
    glEnd();
}

void CEntity::drawBoxOutline(const CVector3& min, const CVector3& max, float red, float green, float blue) {
    // Plain lines in every render path: unlit, and not through the shadow-map program.
    GLState lightingOff;
    lightingOff.disable(GL_LIGHTING);
    lightingOff.useProgram(0);
    GLState(GLState::KEEP).disable(GL_TEXTURE_2D);
    glColor3f(red, green, blue);
    drawBoxEdges(min, max);
    glColor3f(1, 1, 1);
}
