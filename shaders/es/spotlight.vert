// Spot light per pixel (GLSL ES 1.00): hands eye-space normal and position to the fragment stage.
varying vec3 normal;
varying vec3 eyePos;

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
    normal = eyeNormal(gl_Normal);
    eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;
}
