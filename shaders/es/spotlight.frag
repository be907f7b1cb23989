// Spot light 0 per pixel (GLSL ES 1.00): diffuse inside the cone (cutoff, exponent) with distance attenuation.
uniform vec4 light0Position;        // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
uniform vec3 light0Attenuation;     // constant, linear, quadratic
uniform vec3 light0SpotDirection;   // eye space
uniform float light0SpotCosCutoff;
uniform float light0SpotExponent;
varying vec3 normal;
varying vec3 eyePos;

void main()
{
    vec3 toLight = light0Position.xyz - eyePos;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-6);
    float diffuse = max(dot(normalize(normal), l), 0.0);

    float spot = 0.0;
    float cosAngle = dot(-l, normalize(light0SpotDirection));
    if (cosAngle >= light0SpotCosCutoff)
        spot = pow(max(cosAngle, 0.0), light0SpotExponent);

    float att = spot / (light0Attenuation.x + light0Attenuation.y * d + light0Attenuation.z * d * d);
    vec4 light = light0Ambient + light0Diffuse * diffuse * att;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
