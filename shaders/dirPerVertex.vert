// Directional diffuse light 0 computed per vertex, applied to the vertex colour.
#version 110

void main()
{
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 l = normalize(gl_LightSource[0].position.xyz);
    float diffuse = max(dot(n, l), 0.0);
    vec4 light = gl_LightSource[0].ambient + gl_LightSource[0].diffuse * diffuse;
    gl_FrontColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
