// The fixed pipeline's lighting (GLSL ES 1.00), which WebGL lacks: light 0
// per vertex on the vertex colour (colour material for ambient and
// diffuse), as the desktop lights drawings that bind no program of their own.
uniform vec4 light0Position;      // eye space
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;
uniform vec4 lightModelAmbient;
uniform vec3 light0Attenuation;   // constant, linear, quadratic

// gl_NormalMatrix: the inverse transpose of the modelview's upper 3x3, from
// its cofactors. The fixed pipeline does not normalise the normals it
// transforms (the engine never enables GL_NORMALIZE), so neither does this.
vec3 eyeNormal(vec3 n)
{
    vec3 c0 = gl_ModelViewMatrix[0].xyz;
    vec3 c1 = gl_ModelViewMatrix[1].xyz;
    vec3 c2 = gl_ModelViewMatrix[2].xyz;
    vec3 x = cross(c1, c2);
    return mat3(x, cross(c2, c0), cross(c0, c1)) * n / dot(c0, x);
}

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    // A drawing without normals has OpenGL's first current normal, z.
    vec3 n = eyeNormal(dot(gl_Normal, gl_Normal) > 0.0 ? gl_Normal : vec3(0.0, 0.0, 1.0));
    vec3 l = light0Position.xyz;
    float att = 1.0;
    if (light0Position.w != 0.0) {
        l = light0Position.xyz / light0Position.w - eye.xyz / eye.w;
        float d = length(l);
        att = 1.0 / (light0Attenuation.x + light0Attenuation.y * d + light0Attenuation.z * d * d);
    }
    float diffuse = max(dot(n, normalize(l)), 0.0);
    vec3 light = lightModelAmbient.rgb + att * (light0Ambient.rgb + light0Diffuse.rgb * diffuse);
    gl_FrontColor = vec4(min(gl_Color.rgb * light, 1.0), gl_Color.a);
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ProjectionMatrix * eye;
}
