// Shadow mapping with PCF: averages a 4x4 grid of depth-compare taps on unit 1 for soft shadow edges.
#version 110

uniform sampler2DShadow shadowMap;   // unit 1, compare mode on
uniform sampler2D baseMap;           // unit 0: the model's picture, or a white texel
varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

// One texel of the default 512x512 shadow map.
const float texel = 1.0 / 512.0;

void main()
{
    // Points behind the light or outside its frustum are lit.
    float lit = 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (shadowCoord.w > 0.0 && all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)))) {
        float sum = 0.0;
        for (float y = -1.5; y <= 1.5; y += 1.0)
            for (float x = -1.5; x <= 1.5; x += 1.0)
                sum += shadow2D(shadowMap, vec3(p.xy + vec2(x, y) * texel, p.z)).r;
        lit = sum / 16.0;
    }

    // The fixed-function terms: the scene's ambient, the light's ambient and
    // its diffuse part where the surface faces it and the map says it is lit.
    vec4 lp = gl_LightSource[0].position;
    vec3 l = normalize(lp.xyz - eyePos * lp.w);
    float diffuse = max(dot(normalize(normal), l), 0.0) * lit;
    vec3 light = gl_LightModel.ambient.rgb + gl_LightSource[0].ambient.rgb + gl_LightSource[0].diffuse.rgb * diffuse;
    // As the fixed pipeline does: the lit colour is clamped, then the
    // picture modulates it.
    vec4 texel = texture2D(baseMap, gl_TexCoord[0].st);
    gl_FragColor = vec4(min(gl_Color.rgb * light, 1.0) * texel.rgb, gl_Color.a * texel.a);
}
