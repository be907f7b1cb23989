// Simple colour: the interpolated vertex colour.
#version 110

void main()
{
    gl_FragColor = gl_Color;
}
