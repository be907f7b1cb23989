// Directional diffuse light per vertex (GLSL ES 1.00): texel from unit 0 times the lit vertex colour.
uniform sampler2D tex;   // unit 0

void main()
{
    gl_FragColor = texture2D(tex, gl_TexCoord[0].st) * gl_Color;
}
