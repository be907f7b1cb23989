// Directional diffuse light 0 per pixel on the unit 0 texel times the vertex colour.
#version 110

uniform sampler2D tex;   // unit 0
varying vec3 normal;

void main()
{
    vec3 n = normalize(normal);
    vec3 l = normalize(gl_LightSource[0].position.xyz);
    float diffuse = max(dot(n, l), 0.0);
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
    vec4 base = texture2D(tex, gl_TexCoord[0].st) * gl_Color;
    gl_FragColor = vec4(base.rgb * light.rgb, base.a);
}
