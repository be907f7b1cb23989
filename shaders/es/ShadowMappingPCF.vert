// Shadow mapping with PCF (GLSL ES 1.00): eye-space vertex carried into the light's shadow-map space.
uniform mat4 shadowMatrix;   // eye space to the light's biased clip space

varying vec3 normal;
varying vec3 eyePos;
varying vec4 shadowCoord;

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
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eyePos = eye.xyz;
    normal = eyeNormal(gl_Normal);
    shadowCoord = shadowMatrix * eye;
    // The model's own picture on unit 0 (a white texel where it has none).
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * eye;
}
