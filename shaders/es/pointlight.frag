// Point light 0 per pixel (GLSL ES 1.00): diffuse with constant/linear/quadratic distance attenuation.
uniform vec4 light0Position;      // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
uniform vec3 light0Attenuation;   // constant, linear, quadratic
varying vec3 normal;
varying vec3 eyePos;

void main()
{
    vec3 toLight = light0Position.xyz - eyePos;
    float d = length(toLight);
    float diffuse = max(dot(normalize(normal), toLight / max(d, 1e-6)), 0.0);
    float att = 1.0 / (light0Attenuation.x + light0Attenuation.y * d + light0Attenuation.z * d * d);
    vec4 light = light0Ambient + light0Diffuse * diffuse * att;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
