// Directional diffuse light 0 evaluated per pixel on the vertex colour.
#version 110

varying vec3 normal;

void main()
{
    vec3 n = normalize(normal);
    vec3 l = normalize(gl_LightSource[0].position.xyz);
    float diffuse = max(dot(n, l), 0.0);
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
    gl_FragColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
}
