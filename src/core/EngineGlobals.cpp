/*
 * Defines the engine-wide manager pointers declared in the header, each starting as nullptr, so
 * code that runs before the engine fills them in, or after it clears them, sees null.
 */
#include "core/EngineGlobals.h"

CGraphicsCore* graphicsCore = nullptr;
CUtils* utils = nullptr;
CFontManager* fontManager = nullptr;
CTextureManager* textureManager = nullptr;
CEventManager* eventManager = nullptr;
CWindowManager* windowManager = nullptr;
CSoundManager* soundManager = nullptr;
CShaderManager* shaderManager = nullptr;
CCameraManager* cameraManager = nullptr;
CCamera* camera = nullptr;
CLogger* logger = nullptr;
CLightManager* lightManager = nullptr;
C3DGameObjectManager* gameObjectManager3D = nullptr;
CGameObjectManager* gameObjectManager2D = nullptr;
Engine* engine = nullptr;
