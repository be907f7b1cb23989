// Point sprites (GLSL ES 1.00), which WebGL draws only through gl_PointSize:
// the size falls off with the distance from the eye as OpenGL's point
// parameters make it, within the size limits.
uniform vec3 pointAttenuation;   // constant, linear, quadratic
uniform vec2 pointSizeRange;     // smallest, largest
uniform float pointSize;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    float d = length(eye.xyz);
    float a = pointAttenuation.x + pointAttenuation.y * d + pointAttenuation.z * d * d;
    float size = pointSize * inversesqrt(max(a, 1e-6));
    gl_PointSize = clamp(size, pointSizeRange.x, pointSizeRange.y);
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * eye;
}
