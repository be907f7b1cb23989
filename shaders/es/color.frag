// Simple colour (GLSL ES 1.00): the interpolated vertex colour.
void main()
{
    gl_FragColor = gl_Color;
}
