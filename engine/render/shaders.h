/*
 * Holds the GLSL programs as string constants: instanced lit meshes, a depth-only pass, the sky,
 * and textured, tinted triangles for effects and the UI. Vertex and fragment stages are paired by
 * the names of their in and out variables, so renaming one means changing both. The lit and depth
 * vertex stages read position and instance matrix from the same attribute locations, 0 and 3 to 6,
 * so one buffer layout can feed both. The sky needs no vertex attributes at all, since it builds
 * its triangle from gl_VertexID.
 */
#pragma once
// GLSL kept to what OpenGL ES 3.0 also has; a phone build only changes the version line.

namespace tg::shaders {

// Multiplying the normal by 1 / scale^2 and then by the model matrix leaves a net 1 / scale, which
// keeps it perpendicular under uneven scaling. With scale (2, 1, 1), a normal along (1, 1, 0)
// becomes (0.25, 1, 0), then (0.5, 1, 0) before normalising. This holds for rotation times scale,
// not for shear. Only the shadow lookup moves by uNormalBias, which keeps a surface from shadowing
// itself; the drawn position stays put.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec3 iInvScale2;  // 1 / scale^2 per axis: normals without a matrix inverse
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(mat3(m) * (aNormal * iInvScale2));
  vUv = aUv;
  vColor = iColor;
  vLight = uLightViewProj * vec4(w.xyz + vNormal * uNormalBias, 1.0);
  gl_Position = uViewProj * w;
}
)";

// Points outside the shadow map count as fully lit. uShadowMode 0 skips the lookup, 1 takes one
// tap and other values take four. With uShadowStrength 0.6 a fully shadowed point keeps 0.4 of its
// direct light; ambient is never shadowed. The matte step must follow the choice of shade, because
// it lifts diffuse to at least 0.25 even on faces turned away. Unlit surfaces skip pattern, light
// and finish but still get fog. Fog runs from uFog.x to uFog.y when uFog.z is above 0.5: with 50
// and 150, distance 100 gives half fog. The 0.001 floor avoids dividing by zero when both are
// equal.
inline constexpr const char* kLitFragment = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadowMode;
uniform float uShadowStrength;
uniform float uShadowSpread;
uniform float uTexScale;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uFinish;      // 0 gloss, 1 metallic, 2 matte
uniform int uPattern;     // 0 none, 1 stripes, 2 two-tone
uniform vec3 uColor2;
uniform float uPatternScale;
out vec4 outColor;
vec3 patterned(vec3 base, vec3 n) {
  if (uPattern == 1 && fract(vUv.x * uPatternScale) < 0.35) return uColor2;
  if (uPattern == 2 && n.y > 0.35) return uColor2;
  return base;
}
float lit() {
  if (uShadowMode == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  if (uShadowMode == 1) return texture(uShadow, p);
  // Four filtered taps: each already blends a 2 x 2 texel square.
  float sum = 0.0;
  sum += texture(uShadow, vec3(p.xy + vec2(-0.5, -0.5) * uShadowSpread, p.z));
  sum += texture(uShadow, vec3(p.xy + vec2(0.5, -0.5) * uShadowSpread, p.z));
  sum += texture(uShadow, vec3(p.xy + vec2(-0.5, 0.5) * uShadowSpread, p.z));
  sum += texture(uShadow, vec3(p.xy + vec2(0.5, 0.5) * uShadowSpread, p.z));
  return sum * 0.25;
}
void main() {
  vec4 base = vColor * texture(uTex, vUv * uTexScale);
  vec3 c = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    base.rgb = patterned(base.rgb, n);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    // A face turned from the light has no light to shadow: no shadow taps for it.
    float shade = diffuse > 0.0 ? mix(1.0, lit(), uShadowStrength) : 1.0;
    if (uFinish == 2) diffuse = diffuse * 0.6 + 0.25;  // matte: soft, flat light
    float sky = 0.75 + 0.25 * n.y;
    c = base.rgb * (uAmbient * sky + uLightColor * diffuse * shade);
    if (uFinish == 1) {
      vec3 v = normalize(uCamPos - vWorld);
      float highlight = pow(max(dot(n, normalize(v - uLightDir)), 0.0), 40.0);
      float edge = pow(1.0 - max(dot(n, v), 0.0), 3.0);
      c = c * 0.8 + (uLightColor * highlight * shade + uAmbient * edge * 0.6) * mix(vec3(1.0), base.rgb, 0.5);
    } else if (uFinish == 2) {
      c *= 0.9;
    }
  }
  if (uFog.z > 0.5) {
    float f = clamp((distance(vWorld, uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  outColor = vec4(c, base.a);
}
)";

// Places vertices with the same instance matrix maths as the lit stage, so a shadow has the shape
// of the mesh that casts it. Any change to how kLitVertex moves positions belongs here too.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Depth only: no colour output, so a rasteriser may skip shading these fragments altogether.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle; the view direction picks between horizon and zenith colours.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes; the line between them is the view direction.
// Each point needs its own divide by w before the subtraction. The blend reaches the zenith colour
// at dir.y 0.4, so dir.y 0.2 gives an even mix. Below the horizon the colour is a flat 85% of
// uHorizon.
inline constexpr const char* kSkyFragment = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 outColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float t = clamp(dir.y * 2.5, 0.0, 1.0);
  vec3 c = dir.y < 0.0 ? uHorizon.rgb * 0.85 : mix(uHorizon.rgb, uTop.rgb, t);
  outColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space with no model matrix, so any turning towards the camera must be
// done before upload.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Vertex colour multiplies the texel, alpha included, so a white texture shows the plain vertex
// colour. kUiFragment is this same string, so an edit here changes the UI as well.
inline constexpr const char* kEffectFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUv); }
)";

// Canvas and immediate GUI: pixels, y down.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Canvas, immediate GUI and effects tint a texture the same way.
inline constexpr const char* kUiFragment = kEffectFragment;

}  // namespace tg::shaders
