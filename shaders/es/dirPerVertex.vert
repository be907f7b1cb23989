// Directional diffuse light 0 computed per vertex, applied to the vertex colour (GLSL ES 1.00).
uniform vec4 light0Position;   // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;

// gl_NormalMatrix up to a positive scale: the cofactors of the modelview's
// upper 3x3 (its inverse transpose times |det|); every user normalises.
vec3 eyeNormal(vec3 n)
{
    vec3 c0 = gl_ModelViewMatrix[0].xyz;
    vec3 c1 = gl_ModelViewMatrix[1].xyz;
    vec3 c2 = gl_ModelViewMatrix[2].xyz;
    vec3 x = cross(c1, c2);
    return mat3(x, cross(c2, c0), cross(c0, c1)) * n * sign(dot(c0, x));
}

void main()
{
    vec3 n = normalize(eyeNormal(gl_Normal));
    vec3 l = normalize(light0Position.xyz);
    float diffuse = max(dot(n, l), 0.0);
    vec4 light = light0Ambient + light0Diffuse * diffuse;
    gl_FrontColor = vec4(gl_Color.rgb * light.rgb, gl_Color.a);
    gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;
}
