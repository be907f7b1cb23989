#ifndef MARTEN_ENGINE_GLOBALS_H
#define MARTEN_ENGINE_GLOBALS_H

// The engine-wide enumerations and the references to the managers. The
// platform bindings are in platform/, the math types in Basic/.

// Kind of the input event taken by the event manager in the current pass.
enum eEvents {
    EVENT_NONE = 0,
    EVENT_KEYDOWN = 1,
    EVENT_QUIT = 2,
    EVENT_LEFT_UP = 3,
    EVENT_RIGHT_UP = 4,
    EVENT_LEFT_DOWN = 5,
    EVENT_RIGHT_DOWN = 6
};

// Index of a built-in shader in the shader manager's list.
enum Default_Shader_Types {
    SHADER_SIMPLE_TEXTURE = 0,
    SHADER_SIMPLE_COLOR = 1,
    SHADER_COLOR_WITH_TEXTURE = 2,
    SHADER_HEIGHTMAP = 3,
    SHADER_DIR_PER_PIXEL = 4,
    SHADER_DIR_PER_VERTEX = 5,
    SHADER_POINT_PER_PIXEL = 6,
    SHADER_SPOT_PER_PIXEL = 7,
    SHADER_TOON = 8,
    SHADER_DIR_PER_VERTEX_TEX = 9,
    SHADER_DIR_PER_PIXEL_TEX = 10,
    SHADER_SHADOW_MAPPING = 11,
    SHADER_SHADOW_MAPPING_PCF = 12,
    SHADER_PARALLAX = 13
};

// Shadow technique used by the 3D object manager.
enum sShadowTypes {
    SHADOW_VOLUME = 0,
    SHADOW_MAP = 1
};

class Engine;
class CGraphicsCore;
class CUtils;
class CFontManager;
class CTextureManager;
class CEventManager;
class CWindowManager;
class CSoundManager;
class CShaderManager;
class CCameraManager;
class CCamera;
class CLogger;
class CLightManager;
class C3DGameObjectManager;
class CGameObjectManager;

// Non-owning references, filled by the engine at start-up (the engine owns
// the managers) and cleared when it is released.
extern CGraphicsCore* graphicsCore;
extern CUtils* utils;
extern CFontManager* fontManager;
extern CTextureManager* textureManager;
extern CEventManager* eventManager;
extern CWindowManager* windowManager;
extern CSoundManager* soundManager;
extern CShaderManager* shaderManager;
extern CCameraManager* cameraManager;
extern CCamera* camera;
extern CLogger* logger;
extern CLightManager* lightManager;
extern C3DGameObjectManager* gameObjectManager3D;
extern CGameObjectManager* gameObjectManager2D;
extern Engine* engine;

#endif
