// Point light 0 per pixel: diffuse with constant/linear/quadratic distance attenuation.
#version 110

varying vec3 normal;
varying vec3 eyePos;

void main()
{
    vec3 toLight = gl_LightSource[0].position.xyz - eyePos;
    float d = length(toLight);
    float diffuse = max(dot(normalize(normal), toLight / max(d, 1e-6)), 0.0);
    float att = 1.0 / (gl_LightSource[0].constantAttenuation
                       + gl_LightSource[0].linearAttenuation * d
                       + gl_LightSource[0].quadraticAttenuation * d * d);
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse * att;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
