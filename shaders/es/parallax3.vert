// Parallax mapping (GLSL ES 1.00): view and light vectors taken into the face's tangent space.

// Per-face tangent frame and the eye position, all in the model's own coordinates.
uniform vec4 Eye;
uniform vec4 Tangent;
uniform vec4 BiNormal;
uniform vec4 Normal;
uniform vec4 light0Position;   // eye space

varying vec3 viewTS;
varying vec3 lightTS;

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
    vec3 t = Tangent.xyz;
    vec3 b = BiNormal.xyz;
    vec3 n = Normal.xyz;

    vec3 v = Eye.xyz - gl_Vertex.xyz;
    viewTS = vec3(dot(v, t), dot(v, b), dot(v, n));

    // Light 0 is kept in eye space: bring the frame there to express it.
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    vec3 l = light0Position.xyz - eye.xyz * light0Position.w;
    lightTS = vec3(dot(l, eyeNormal(t)), dot(l, eyeNormal(b)), dot(l, eyeNormal(n)));

    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ProjectionMatrix * eye;
}
