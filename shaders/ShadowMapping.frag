// Shadow mapping: one depth-compare tap on unit 1; shadowed pixels keep only the ambient light 0 term.
#version 110

uniform sampler2DShadow shadowMap;   // unit 1, compare mode on
varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

void main()
{
    // Points behind the light or outside its frustum are lit.
    float lit = 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (shadowCoord.w > 0.0 && all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0))))
        lit = shadow2DProj(shadowMap, shadowCoord).r;

    vec4 lp = gl_LightSource[0].position;
    vec3 l = normalize(lp.xyz - eyePos * lp.w);
    float diffuse = max(dot(normalize(normal), l), 0.0) * lit;
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
