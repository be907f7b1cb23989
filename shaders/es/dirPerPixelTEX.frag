// Directional diffuse light 0 per pixel on the unit 0 texel times the vertex colour (GLSL ES 1.00).
uniform sampler2D tex;   // unit 0
uniform vec4 light0Position;   // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
varying vec3 normal;

void main()
{
    vec3 n = normalize(normal);
    vec3 l = normalize(light0Position.xyz);
    float diffuse = max(dot(n, l), 0.0);
    vec4 light = light0Ambient + light0Diffuse * diffuse;
    vec4 base = texture2D(tex, gl_TexCoord[0].st) * gl_Color;
    gl_FragColor = vec4(base.rgb * light.rgb, base.a);
}
