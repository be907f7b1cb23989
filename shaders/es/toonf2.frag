// Toon shading (GLSL ES 1.00): diffuse intensity of light 0 quantised into four bands.
uniform vec4 light0Position;   // eye space
varying vec3 normal;

void main()
{
    vec3 l = normalize(light0Position.xyz);
    float intensity = dot(normalize(normal), l);
    float band;
    if (intensity > 0.95)
        band = 1.0;
    else if (intensity > 0.5)
        band = 0.7;
    else if (intensity > 0.25)
        band = 0.4;
    else
        band = 0.2;
    gl_FragColor = vec4(gl_Color.rgb * band, gl_Color.a);
}
