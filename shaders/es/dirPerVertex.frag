// Directional diffuse light per vertex (GLSL ES 1.00): the lit colour interpolated across the face.
void main()
{
    gl_FragColor = gl_Color;
}
