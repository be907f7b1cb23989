#include "scene3d/CCamera.h"

CCamera::CCamera() = default;
