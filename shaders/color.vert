// Simple colour: passes the position and the vertex colour through.
#version 110

void main()
{
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
