// Directional diffuse light per vertex: the lit colour interpolated across the face.
#version 110

void main()
{
    gl_FragColor = gl_Color;
}
