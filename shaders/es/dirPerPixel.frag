// Directional diffuse light 0 evaluated per pixel on the vertex colour (GLSL ES 1.00).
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
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
