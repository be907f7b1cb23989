// Spot light 0 per pixel: diffuse inside the cone (cutoff, exponent) with distance attenuation.
#version 110

varying vec3 normal;
varying vec3 eyePos;

void main()
{
    vec3 toLight = gl_LightSource[0].position.xyz - eyePos;
    float d = length(toLight);
    vec3 l = toLight / max(d, 1e-6);
    float diffuse = max(dot(normalize(normal), l), 0.0);

    float spot = 0.0;
    float cosAngle = dot(-l, normalize(gl_LightSource[0].spotDirection));
    if (cosAngle >= gl_LightSource[0].spotCosCutoff)
        spot = pow(max(cosAngle, 0.0), gl_LightSource[0].spotExponent);

    float att = spot / (gl_LightSource[0].constantAttenuation
                        + gl_LightSource[0].linearAttenuation * d
                        + gl_LightSource[0].quadraticAttenuation * d * d);
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse * att;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
