// Shadow mapping (GLSL ES 1.00): one depth comparison with the depth texture on unit 1; shadowed
// pixels keep only the ambient light 0 term.
uniform sampler2D shadowMap;   // unit 1: the light's depth, read as a plain texture
uniform vec4 light0Position;   // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

void main()
{
    // Points behind the light or outside its frustum are lit. WebGL has no
    // comparison sampler: lit where the point is not deeper than the map.
    float lit = 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    if (shadowCoord.w > 0.0 && all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0))))
        lit = step(p.z, texture2D(shadowMap, p.xy).r);

    vec3 l = normalize(light0Position.xyz - eyePos * light0Position.w);
    float diffuse = max(dot(normalize(normal), l), 0.0) * lit;
    vec4 light = light0Ambient + light0Diffuse * diffuse;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
