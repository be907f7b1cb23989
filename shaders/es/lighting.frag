// The fixed pipeline's lighting (GLSL ES 1.00): the lit colour, modulated by
// unit 0's texture where 2D texturing is on.
uniform sampler2D tex;    // unit 0
uniform float textured;   // 1: GL_TEXTURE_2D enabled on unit 0

void main()
{
    vec4 texel = textured > 0.5 ? texture2D(tex, gl_TexCoord[0].st) : vec4(1.0);
    gl_FragColor = gl_Color * texel;
}
