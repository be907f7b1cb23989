/*
 * Keeps an entity's placement and carries its model's own bounding box into world space for the
 * visibility tests. Each placement setter stores its value and calls refreshBounds, which asks the
 * virtual modelBounds for a model-space box and passes it to setBounds; setBounds then runs it
 * through transformPoints. applyTransform puts the same placement on the matrix stack for drawing.
 * The box helpers draw outlines through the batcher.
 */
#include "Models/CEntity.h"

#include "render/Batcher.h"
#include "render/GLState.h"
#include "render/MatrixStack.h"

CEntity::CEntity() : position(0, 0, 0), scale(1, 1, 1), rotationAngle(0), rotationAxis(0, 1, 0) {}

// Loads one transform at a time into the scratch matrix and carries both points through it: scale,
// then the y turn, then translation. With scale (2, 2, 2), angle 0 and position (10, 0, 0), the
// corner (1, 2, 3) becomes (2, 4, 6) and then (12, 4, 6).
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

// Drawn vertices are scaled first, then turned, then moved, which is the same order
// transformPoints applies to the box.
void CEntity::applyTransform() {
    MatrixStack::translate(position.x, position.y, position.z);
    MatrixStack::rotate(rotationAngle, rotationAxis.x, rotationAxis.y, rotationAxis.z);
    MatrixStack::scale(scale.x, scale.y, scale.z);
}

void CEntity::placeAt(const CVector3& p) {
    position = p;
    refreshBounds();
}

void CEntity::scaleTo(const CVector3& s) {
    scale = s;
    refreshBounds();
}

void CEntity::turnTo(float angle) {
    rotationAngle = angle;
    refreshBounds();
}

// Without a model box, such as in the base class, the stored bounds are left unchanged.
void CEntity::refreshBounds() {
    CVector3 min, max;
    if (modelBounds(min, max)) setBounds(min, max);
}

bool CEntity::modelBounds(CVector3& /*min*/, CVector3& /*max*/) const { return false; }

void CEntity::drawBoxEdges(const CVector3& a, const CVector3& b) {
    // Corners 0 to 3 lie on the a.z face and corners 4 to 7 on the b.z face; the edge table runs
    // round each face and then joins the two faces.
    const float corners[8][3] = {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
                                 {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}};
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    Batcher::begin(Batcher::LINES);
    for (const auto& edge : edges) {
        Batcher::vertex3(corners[edge[0]]);
        Batcher::vertex3(corners[edge[1]]);
    }
    Batcher::end();
}

void CEntity::drawBoxOutline(const CVector3& min, const CVector3& max, float red, float green, float blue) {
    // Plain lines in every render path: unlit, and not through the shadow-map program.
    GLState lightingOff;
    lightingOff.disable(GL_LIGHTING);
    lightingOff.useProgram(0);
    // The KEEP state leaves texturing disabled after return, as the header states.
    GLState(GLState::KEEP).disable(GL_TEXTURE_2D);
    Batcher::color(red, green, blue);
    drawBoxEdges(min, max);
    // Resets the colour so that later batches are not tinted.
    Batcher::color(1, 1, 1);
}
