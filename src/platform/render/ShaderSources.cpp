/*
 * Supplies the GLSL text from which the device's programs are built, as constant strings. Each
 * stage starts with the version text, because GLSL takes #version only at the very start. The
 * mesh, billboard and world text fragment bodies call ApplyFog, so the fog text has to stand
 * between the version and those bodies. The varyings of a vertex body must match, by name and
 * type, those of the fragment body it is linked with. Colours pass through every stage with
 * straight alpha, not multiplied into the rgb.
 */
#include "platform/render/ShaderSources.h"

namespace platform {

// ES fragment shaders have no default float precision, so the ES text declares one. Both versions
// accept layout(location) on vertex inputs, which lets one body serve either API.
const char* ShaderSources::Version(GlApi api) {
  return api == GlApi::Es30 ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

// Fog grows linearly with the distance from the camera: with start 10 and end 30, a point 20 away
// gets (20 - 10) / 20 = 0.5, an even mix. The 1e-4 floor avoids a division by zero when start
// equals end.
const char* ShaderSources::Fog() {
  return R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog; // enabled, start, end
vec3 ApplyFog(vec3 colour, vec3 world) {
  if (uFog.x < 0.5) return colour;
  float amount = clamp((distance(world, uCameraPosition) - uFog.y) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
  return mix(colour, uFogColour, amount);
}
)";
}

// A mat4 comes in as four column vectors, one per attribute location 2 to 5. The inverse transpose
// keeps normals perpendicular under uneven scale: stretching x by 2 turns (1, 1, 0) into (0.5, 1,
// 0). That changes their length, so the fragment stage normalizes them; a scale of zero has no
// inverse.
const char* ShaderSources::MeshVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";
}

// The light direction is the way the light travels, hence the minus sign. It is not normalized
// here, so its length scales the diffuse part. Faces turned away keep the ambient part alone.
const char* ShaderSources::MeshFragment() {
  return R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
out vec4 oColour;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  vec3 lit = vColour.rgb * (uAmbient + uLightColour * diffuse);
  oColour = vec4(ApplyFog(lit, vWorld), vColour.a);
}
)";
}

// Corners arrive already in world space, so there is no model matrix. The outputs also fit the
// inputs of WorldTextFragment.
const char* ShaderSources::BillboardVertex() {
  return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColour;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// With uRound at 1 the quad becomes a soft disc: edge is 0 at the centre and 1 at the middle of a
// side, and at 0.8 half the alpha is left. With uRound at 0 the whole quad is drawn. Discarded
// pixels write no depth either.
const char* ShaderSources::BillboardFragment() {
  return R"(
uniform float uRound;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
out vec4 oColour;
void main() {
  float edge = length(vUv * 2.0 - 1.0);
  float alpha = vColour.a * mix(1.0, 1.0 - smoothstep(0.6, 1.0, edge), uRound);
  if (alpha <= 0.0) discard;
  oColour = vec4(ApplyFog(vColour.rgb, vWorld), alpha);
}
)";
}

const char* ShaderSources::WorldTextFragment() {
  return R"(
uniform sampler2D uAtlas;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
out vec4 oColour;
void main() {
  float alpha = vColour.a * texture(uAtlas, vUv).r;
  if (alpha <= 0.0) discard;
  oColour = vec4(ApplyFog(vColour.rgb, vWorld), alpha);
}
)";
}

// Pixels map to clip space with the origin at the lower left: x = 270 on a screen 1080 wide gives
// 0.25 * 2 - 1 = -0.5. Shape and size are flat, so the corners of a triangle must carry equal
// values.
const char* ShaderSources::UIVertex() {
  return R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aSize;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColour;
flat out vec4 vShape;
flat out vec2 vSize;
void main() {
  vUv = aUv;
  vColour = aColour;
  vShape = aShape;
  vSize = aSize;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Sprites are drawn in units of half the quad's shorter side, centred, y up.
const char* ShaderSources::UIFragment() {
  // Shapes are signed distances, negative inside. Coverage turns them into a one-pixel soft edge:
  // 0.5 pixels inside gives 1, on the edge 0.5, 0.5 outside 0. Sprite distances are therefore
  // scaled back to pixels first. A kind that Sprite does not test for ends as the hand. The radial
  // fill runs clockwise from the top, so an amount of 0.25 keeps the upper right quarter.
  return R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColour;
flat in vec4 vShape;
flat in vec2 vSize;
out vec4 oColour;

float Box(vec2 p, vec2 halfSize, float radius) {
  vec2 d = abs(p) - halfSize + radius;
  return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - radius;
}
float Segment(vec2 p, vec2 a, vec2 b, float radius) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - radius;
}
float Star(vec2 p, float radius, float innerFactor) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= radius;
  vec2 ba = innerFactor * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, radius);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Returns the distance in sprite units; shade darkens inner details.
float Sprite(int kind, vec2 q, out float shade) {
  shade = 1.0;
  if (kind == 3) { // coin
    if (abs(length(q) - 0.72) < 0.06 || Box(q, vec2(0.1, 0.36), 0.08) < 0.0) shade = 0.75;
    return length(q) - 0.95;
  }
  if (kind == 4) { // rocket, nose up
    float nose = max(length(q - vec2(0.55, 0.2)) - 0.83, length(q - vec2(-0.55, 0.2)) - 0.83);
    float body = min(max(nose, -q.y), Box(q - vec2(0.0, -0.2), vec2(0.28, 0.42), 0.04));
    float fins = Box(q - vec2(0.0, -0.62), vec2(0.55, 0.14), 0.07);
    if (length(q - vec2(0.0, 0.18)) < 0.13) shade = 0.5;
    return min(body, fins);
  }
  if (kind == 5) return Star(q, 0.95, 0.45);
  if (kind == 9) { // a sling's stone: a lumpy pebble, shaded below, with a light spot
    float lump = min(length(q - vec2(-0.18, 0.06)) - 0.66, length(q - vec2(0.3, -0.12)) - 0.56);
    if (q.y < -0.3 * q.x - 0.28) shade = 0.72;
    if (length(q - vec2(-0.32, 0.3)) < 0.16) shade = 1.3;
    return lump;
  }
  if (kind == 6) { // skull with hollow eyes
    float head = min(length(q - vec2(0.0, 0.15)) - 0.72, Box(q - vec2(0.0, -0.52), vec2(0.4, 0.3), 0.12));
    float eyes = min(length(q - vec2(-0.28, 0.12)) - 0.19, length(q - vec2(0.28, 0.12)) - 0.19);
    float nose = Box(q - vec2(0.0, -0.2), vec2(0.06, 0.1), 0.04);
    return max(head, -min(eyes, nose));
  }
  // hand pointing up
  float palm = Box(q - vec2(0.08, -0.42), vec2(0.42, 0.4), 0.16);
  float finger = Segment(q, vec2(-0.16, -0.2), vec2(-0.16, 0.82), 0.15);
  float thumb = Segment(q, vec2(-0.3, -0.5), vec2(-0.62, -0.1), 0.13);
  return min(palm, min(finger, thumb));
}

float Coverage(int kind, vec2 p, vec2 halfSize, out float shade) {
  shade = 1.0;
  if (kind == 0) return 1.0;
  float distancePixels;
  if (kind == 1) {
    distancePixels = Box(p, halfSize, min(vShape.y, min(halfSize.x, halfSize.y)));
  } else if (kind == 2) {
    distancePixels = length(p) - min(halfSize.x, halfSize.y);
  } else {
    float unit = min(halfSize.x, halfSize.y);
    distancePixels = Sprite(kind, p / unit, shade) * unit;
  }
  return clamp(0.5 - distancePixels, 0.0, 1.0);
}

bool Unfilled(int fillKind, float amount) {
  if (fillKind == 1) return vUv.x > amount;
  if (fillKind == 2) {
    vec2 p = vUv - 0.5;
    float turn = atan(p.x, p.y) / 6.28318530718;
    return (turn < 0.0 ? turn + 1.0 : turn) > amount;
  }
  return false;
}

void main() {
  int kind = int(vShape.x + 0.5);
  if (Unfilled(int(vShape.z + 0.5), vShape.w)) discard;
  float shade = 1.0;
  float alpha = kind == 8 ? texture(uAtlas, vUv).r : Coverage(kind, (vUv - 0.5) * vSize, vSize * 0.5, shade);
  if (alpha <= 0.0) discard;
  oColour = vec4(vColour.rgb * shade, vColour.a * alpha);
}
)";
}

}  // namespace platform
