/*
 * Holds the GLSL text of three programs, each a vertex body paired with a fragment body: lit
 * meshes, quads already in world space, and quads in screen pixels. The bodies of a pair are
 * joined by name, so an `out` and its matching `in` must change together, and the attribute
 * locations must match the vertex layout of the buffers drawn. The two quad programs choose their
 * look in the fragment body: one by the uShape uniform for a whole draw, the other by a mode
 * carried in each vertex.
 */
#include "platform/render/gl/GlShaders.h"

namespace gl_shaders {

// The normal leaves here unnormalised, since interpolation would change its length anyway; the
// fragment body normalises it. uUvTransform scales by xy, then shifts by zw: a uv of 0.5 with
// scale 2 and shift 0.25 becomes 1.25.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uGloss;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 outColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float lambert = dot(n, toLight);
    float diffuse = max((lambert + 0.2) / 1.2, 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(toLight + toEye);
    float shininess = mix(16.0, 96.0, uGloss);
    float highlight = pow(max(dot(n, halfway), 0.0), shininess) * uGloss * 1.6 * step(0.0, lambert);
    vec3 reflected = reflect(-toEye, n);
    vec3 sky = mix(uAmbientGround, uAmbientSky * 1.6, smoothstep(-0.3, 0.6, reflected.y));
    float facing = max(dot(n, toEye), 0.0);
    float edge = 1.0 - facing;
    float rim = edge * edge * edge;  // not pow(): a software rasteriser does that as exp2(3 log2(x)) at every pixel
    vec3 color = base.rgb * (ambient + uLightColor * diffuse);
    color = mix(color, color * 0.55 + base.rgb * sky * 0.75, uGloss * 0.6);
    color += uLightColor * highlight + uAmbientSky * rim * 0.15 + uEmissive;
    outColor = vec4(color, base.a);
}
)";

// Corners arrive in world space, so there is no model matrix to apply.
const char* const kWorldQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Both blobs measure r from the uv centre, so the quad's uv must span 0 to 1: r is 1 at the middle
// of each side, and alpha is 0 from there out to the corners. Squaring softens the dot: at r 0.6,
// a is 0.5 and alpha 0.25.
const char* const kWorldQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uShape;
out vec4 outColor;
void main() {
    vec4 texel;
    float r = length(vUv * 2.0 - 1.0);
    if (uShape == 1) {
        float a = 1.0 - smoothstep(0.2, 1.0, r);
        texel = vec4(1.0, 1.0, 1.0, a * a);
    } else if (uShape == 2) {
        // A shadow: dark in the middle, fading over its outer half.
        texel = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.35, 1.0, r));
    } else {
        texel = texture(uTexture, vUv);
    }
    outColor = texel * vColor;
}
)";

// aShape: the fragment's place relative to the quad's centre (pixels) and
// the quad's half size. aParams: x corner radius or text edge, y mode,
// z and w per mode (text softness; fill amount and origin).
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

// RoundedBox is negative inside, and the clamp spreads the edge over one pixel: d of -0.5, 0 and
// 0.5 gives alpha 1, 0.5 and 0. Sprites and fills without a radius skip it. In the radial fill
// atan takes x first, so the angle runs clockwise from the top: straight right is a turn of 0.25,
// straight left is -0.25, which fract() brings to 0.75.
const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 outColor;
const float kTau = 6.2831853;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    int mode = int(vParams.y + 0.5);
    vec4 color = vColor;
    if (mode == 1) {
        // Distance-field text: x is the edge (0.5 on the glyph's outline,
        // lower to grow it for outlines and shadows), z extra softness.
        float d = texture(uTexture, vUv).a;
        float w = max(fwidth(d), 1e-4) * 0.75 + vParams.z;
        color.a *= smoothstep(vParams.x - w, vParams.x + w, d);
    } else if (mode == 3) {
        float r = length(vShape.xy / max(vShape.zw, vec2(1.0)));
        float a = 1.0 - smoothstep(0.0, 1.0, r);
        color.a *= a * a;
    } else {
        color *= texture(uTexture, vUv);
        if (vParams.x > 0.0 || mode == 2) {
            float d = RoundedBox(vShape.xy, vShape.zw, vParams.x);
            color.a *= clamp(0.5 - d, 0.0, 1.0);
        }
        if (mode == 4) {
            // Radial fill, clockwise from the top: z is the filled share.
            float turn = fract(atan(vShape.x, vShape.y) / kTau + 1.0);
            if (turn > vParams.z) discard;
        } else if (mode == 5) {
            // Horizontal fill from the left: z is the filled share.
            if (vShape.x > (vParams.z * 2.0 - 1.0) * vShape.z) discard;
        }
    }
    if (color.a <= 0.0) discard;
    outColor = color;
}
)";

}  // namespace gl_shaders
