// Parallax mapping (GLSL ES 1.00): shifts the colour-map lookup by the height map along the view,
// then diffuse light 0.
uniform sampler2D testTexture;     // colour map, unit 0
uniform sampler2D HeightTexture;   // height map, unit 1
uniform vec4 light0Ambient;
uniform vec4 light0Diffuse;

varying vec3 viewTS;
varying vec3 lightTS;

const float heightScale = 0.04;
const float heightBias = -0.02;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    // A degenerate tangent frame gives zero vectors: no shift, no NaN.
    vec3 v = viewTS / max(length(viewTS), 1e-6);
    float h = texture2D(HeightTexture, uv).r * heightScale + heightBias;
    uv += v.xy * h;   // offset limited: no division by v.z, so grazing angles stay stable

    float diffuse = max(lightTS.z / max(length(lightTS), 1e-6), 0.0);
    vec4 light = light0Ambient + light0Diffuse * diffuse;
    vec4 base = texture2D(testTexture, uv) * gl_Color;
    gl_FragColor = vec4(base.rgb * light.rgb, base.a);
}
