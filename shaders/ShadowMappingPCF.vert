// Shadow mapping with PCF: eye-space vertex carried into the light's shadow-map space by texture matrix 1.
#version 110

varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eyePos = eye.xyz;
    normal = gl_NormalMatrix * gl_Normal;
    // Texture matrix 1 maps eye space to the light's biased clip space.
    shadowCoord = gl_TextureMatrix[1] * eye;
    // The model's own picture on unit 0 (a white texel where it has none).
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
