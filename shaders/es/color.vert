// Simple colour (GLSL ES 1.00): passes the position and the vertex colour through.
void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ProjectionMatrix * gl_ModelViewMatrix * gl_Vertex;
}
