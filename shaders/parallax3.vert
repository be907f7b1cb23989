// Parallax mapping: view and light vectors taken into the face's tangent space.
#version 110

// Per-face tangent frame and the eye position, all in the model's own coordinates.
uniform vec4 Eye;
uniform vec4 Tangent;
uniform vec4 BiNormal;
uniform vec4 Normal;

varying vec3 viewTS;
varying vec3 lightTS;

void main()
{
    vec3 t = Tangent.xyz;
    vec3 b = BiNormal.xyz;
    vec3 n = Normal.xyz;

    vec3 v = Eye.xyz - gl_Vertex.xyz;
    viewTS = vec3(dot(v, t), dot(v, b), dot(v, n));

    // Light 0 is stored in eye space: bring the frame there to express it.
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vec4 lp = gl_LightSource[0].position;
    vec3 l = lp.xyz - eye.xyz * lp.w;
    lightTS = vec3(dot(l, gl_NormalMatrix * t), dot(l, gl_NormalMatrix * b), dot(l, gl_NormalMatrix * n));

    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
