// Shadow mapping with PCF (GLSL ES 1.00): averages a 4x4 grid of depth comparisons with the depth
// texture on unit 1 for soft shadow edges.
uniform sampler2D shadowMap;   // unit 1: the light's depth, read as a plain texture
uniform sampler2D baseMap;     // unit 0: the model's picture, or a white texel
uniform vec4 light0Position;   // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
uniform vec4 lightModelAmbient;
varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

// One texel of the default 512x512 shadow map.
const float texel = 1.0 / 512.0;

void main()
{
    // Points behind the light or outside its frustum are lit. WebGL has no
    // comparison sampler: each tap is lit where the point is not deeper
    // than the map.
    float lit = 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (shadowCoord.w > 0.0 && all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)))) {
        float sum = 0.0;
        for (float y = -1.5; y <= 1.5; y += 1.0)
            for (float x = -1.5; x <= 1.5; x += 1.0)
                sum += step(p.z, texture2D(shadowMap, p.xy + vec2(x, y) * texel).r);
        lit = sum / 16.0;
    }

    // The fixed-function terms: the scene's ambient, the light's ambient and
    // its diffuse part where the surface faces it and the map says it is lit.
    vec3 l = normalize(light0Position.xyz - eyePos * light0Position.w);
    float diffuse = max(dot(normalize(normal), l), 0.0) * lit;
    vec3 light = lightModelAmbient.rgb + light0Ambient.rgb + light0Diffuse.rgb * diffuse;
    // As the fixed pipeline does: the lit colour is clamped, then the
    // picture modulates it.
    vec4 base = texture2D(baseMap, gl_TexCoord[0].st);
    gl_FragColor = vec4(min(gl_Color.rgb * light, 1.0) * base.rgb, gl_Color.a * base.a);
}
