// Height field (GLSL ES 1.00): colours by the height read from the unit 0 texture (water, grass, rock, snow).
uniform sampler2D heightMap;   // unit 0

void main()
{
    float h = texture2D(heightMap, gl_TexCoord[0].st).r;
    vec3 water = vec3(0.10, 0.25, 0.60);
    vec3 grass = vec3(0.20, 0.55, 0.15);
    vec3 rock  = vec3(0.45, 0.38, 0.30);
    vec3 snow  = vec3(0.95, 0.95, 0.95);
    vec3 c = mix(water, grass, smoothstep(0.20, 0.30, h));
    c = mix(c, rock, smoothstep(0.55, 0.70, h));
    c = mix(c, snow, smoothstep(0.80, 0.90, h));
    gl_FragColor = vec4(c, 1.0) * gl_Color;
}
