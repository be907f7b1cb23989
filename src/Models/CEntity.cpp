#include "Models/CEntity.h"

#include "platform/GL.h"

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
