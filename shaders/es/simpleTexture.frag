// Simple texture (GLSL ES 1.00): texel from unit 0 tinted by the "colors" uniform.
uniform sampler2D tex;   // unit 0 unless set otherwise
uniform vec4 colors;

void main()
{
    gl_FragColor = texture2D(tex, gl_TexCoord[0].st) * colors;
}
