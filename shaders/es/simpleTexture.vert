// Simple texture (GLSL ES 1.00): passes the position and the unit 0 texture coordinate through.
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;
}
