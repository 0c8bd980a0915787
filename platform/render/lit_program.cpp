/*
 * Builds a shader program for one combination of shadow taps, point lights and vertex lighting,
 * and fills in its uniforms before a pass is drawn. The constructor puts the choices as #define
 * lines in front of the shared light functions and each stage's source, then sets the values that
 * last for the program's life. Begin makes the program current and sets what changes with the
 * pass: view, sun, fog, shadow view, textures and point lights. What differs from object to object
 * arrives as instance attributes, so one Begin serves all the batches drawn after it.
 */
#include "platform/render/lit_program.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/colour_values.h"
#include "platform/render/gl_program.h"
#include "platform/render/material_list.h"
#include "platform/render/scene_look.h"

namespace holdout {

namespace {

// Texture units.
constexpr int kMaterialUnit = 0;
// Has to differ from kMaterialUnit: GL refuses to draw when samplers of different types, here an
// array and a shadow sampler, point at the same unit.
constexpr int kShadowUnit = 1;
// How far a surface is moved along its normal before its shadow map look-up, in texels: far
// enough that a lit face never shadows itself, near enough that shadows still meet their
// casters' feet.
constexpr float kShadowNormalOffsetTexels = 1.5f;

// The light a surface gets but the sun's shadow, shared by both stages: per pixel, or with
// VERTEX_LIGHT per vertex and blended across each triangle, which a software rasteriser draws
// for a fraction of the cost and which differs only where point lights or fog change within
// one triangle.
const char* const kLightGlsl = R"(
uniform vec3 cameraPosition;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform float fogStart;
uniform float fogEnd;
uniform int lightCount;
uniform vec3 lightPosition[4];
uniform vec3 lightColor[4];
uniform float lightRange[4];

vec3 Ambient(vec3 n) { return mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5); }

float SunFacing(vec3 n) { return max(dot(n, -sunDirection), 0.0); }

vec3 PointLights(vec3 n, vec3 at) {
    vec3 light = vec3(0.0);
#if POINT_LIGHTS
    for (int i = 0; i < lightCount; ++i) {
        vec3 toLight = lightPosition[i] - at;
        float falloff = clamp(1.0 - dot(toLight, toLight) / (lightRange[i] * lightRange[i]), 0.0, 1.0);
        light += lightColor[i] * (falloff * falloff * max(dot(n, normalize(toLight)), 0.0));
    }
#endif
    return light;
}

float Fog(vec3 at) {
    return clamp((distance(at, cameraPosition) - fogStart) / max(fogEnd - fogStart, 0.001), 0.0, 1.0);
}
)";

// The object's values come as instance attributes (see DrawInstance).
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in float stretch;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
layout(location = 10) in vec3 color;
layout(location = 11) in vec3 meshSize;
layout(location = 12) in vec4 stretchLayerRepeatsUnlit;
uniform mat4 viewProjection;
uniform mat4 toShadowMap;
uniform float shadowNormalOffset;
out vec3 worldPosition;
out vec3 worldNormal;
out vec3 objectPosition;
out vec3 objectNormal;
out vec3 shadowCoord;
#if VERTEX_LIGHT
out vec3 vertexLight;  // all but the sun
out vec3 vertexSun;    // the sun's, where nothing shadows it
out float vertexFog;
#endif
flat out vec3 tint;
flat out vec3 material;  // layer, repeats per unit, unlit
void main() {
    vec3 local = position + vec3(0.0, stretch * stretchLayerRepeatsUnlit.x, 0.0);
    vec4 world = model * vec4(local, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * normal;
    objectPosition = local * meshSize;
    objectNormal = normal;
    shadowCoord = (toShadowMap * vec4(world.xyz + normalize(worldNormal) * shadowNormalOffset, 1.0)).xyz;
#if VERTEX_LIGHT
    vec3 n = normalize(worldNormal);
    vertexLight = Ambient(n) + PointLights(n, world.xyz);
    vertexSun = sunColor * SunFacing(n);
    vertexFog = Fog(world.xyz);
#endif
    tint = color;
    material = stretchLayerRepeatsUnlit.yzw;
    gl_Position = viewProjection * world;
}
)";

// SHADOWS is 0 (none), 1 (one tap) or 2 (four taps), POINT_LIGHTS 0 or 1, VERTEX_LIGHT 0 or 1:
// a software rasteriser runs both sides of a branch and every turn of a loop's set-up, so each
// choice is a program of its own.
const char* const kFragmentShader = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec3 objectPosition;
in vec3 objectNormal;
in vec3 shadowCoord;
#if VERTEX_LIGHT
in vec3 vertexLight;
in vec3 vertexSun;
in float vertexFog;
#endif
flat in vec3 tint;
flat in vec3 material;  // layer, repeats per unit, unlit
uniform sampler2DArray materials;
uniform float materialGain;
uniform sampler2DShadow shadowMap;
uniform float shadowTexel;
uniform vec3 fogColor;
out vec4 fragment;

// The material projected from the faces of the box round the object, so meshes need no
// texture coordinates. Each projection is weighted by how far the surface turns towards it, so
// round shapes show no seam where one face's would give way to the next, and a flat face takes
// its own alone; per-vertex light (the software rasteriser's level) takes only the face turned
// to most, a third of the texture reads. The neutral level reads as 1. A plain colour samples
// the array's neutral layer.
vec3 Material() {
    vec3 a = abs(objectNormal);
    vec3 p = objectPosition * material.y;
#if VERTEX_LIGHT
    float alongY = step(max(a.x, a.z), a.y);
    float alongX = (1.0 - alongY) * step(a.z, a.x);
    float alongZ = 1.0 - alongY - alongX;
    vec2 uv = p.xz * alongY + p.zy * alongX + p.xy * alongZ;
    vec3 level = texture(materials, vec3(uv, material.x)).rgb;
#else
    a *= a;
    vec3 w = a * a;
    w /= w.x + w.y + w.z;
    vec3 level = texture(materials, vec3(p.zy, material.x)).rgb * w.x +
                 texture(materials, vec3(p.xz, material.x)).rgb * w.y +
                 texture(materials, vec3(p.xy, material.x)).rgb * w.z;
#endif
    return level * level * materialGain;
}

// How much of the sun reaches the point, 0-1, from filtered taps of the shadow map, faded out
// towards the map's edges.
float SunVisible() {
#if SHADOWS == 2
    vec2 o = vec2(0.6 * shadowTexel);
    float lit = 0.25 * (texture(shadowMap, shadowCoord + vec3(-o.x, -o.y, 0.0)) +
                        texture(shadowMap, shadowCoord + vec3(o.x, -o.y, 0.0)) +
                        texture(shadowMap, shadowCoord + vec3(-o.x, o.y, 0.0)) +
                        texture(shadowMap, shadowCoord + vec3(o.x, o.y, 0.0)));
#else
    float lit = texture(shadowMap, shadowCoord);
#endif
    vec2 edge = abs(shadowCoord.xy - 0.5) * 2.0;
    return mix(lit, 1.0, smoothstep(0.8, 1.0, max(edge.x, edge.y)));
}

// A filmic curve (Narkowicz's fit of ACES, with its exposure): bright light rolls off instead
// of clipping.
vec3 ToneMap(vec3 light) {
    vec3 x = light * 0.6;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec3 base = tint * Material();
#if VERTEX_LIGHT
    vec3 sun = vertexSun;
#else
    vec3 n = normalize(worldNormal);
    vec3 sun = sunColor * SunFacing(n);
#endif
#if SHADOWS > 0
    sun *= SunVisible();
#endif
#if VERTEX_LIGHT
    vec3 light = vertexLight + sun;
    float fog = vertexFog;
#else
    vec3 light = Ambient(n) + sun + PointLights(n, worldPosition);
    float fog = Fog(worldPosition);
#endif
    vec3 shown = mix(mix(ToneMap(base * light), fogColor, fog * fog), base, material.z);
    vec3 srgb = sqrt(shown);
    fragment = vec4(srgb, dot(srgb, vec3(0.299, 0.587, 0.114)));
}
)";

}  // namespace

// taps_ is kept because Begin must know whether the program samples a shadow map. The other two
// choices live on in the compiled source alone.
LitProgram::LitProgram(ShadowTaps taps, bool pointLights, bool vertexLight) : taps_(taps) {
    const char* shadows = taps == ShadowTaps::None ? "0" : taps == ShadowTaps::One ? "1" : "2";
    // #version has to come before the rest of the source, so the shader strings carry none and get
    // it here. Four taps with point lights and per-pixel light, for example, give SHADOWS 2,
    // POINT_LIGHTS 1 and VERTEX_LIGHT 0.
    const std::string defines = std::string("#version 330 core\n#define SHADOWS ") + shadows +
                                "\n#define POINT_LIGHTS " + (pointLights ? "1" : "0") + "\n#define VERTEX_LIGHT " +
                                (vertexLight ? "1" : "0") + "\n";
    // Both stages take the light functions and their uniforms from the same text, so the
    // declarations agree, as linking requires, whichever stage calls them.
    const std::string vertex = defines + kLightGlsl + kVertexShader;
    const std::string fragment = defines + kLightGlsl + kFragmentShader;
    program_ = BuildGlProgram(vertex.c_str(), fragment.c_str(), error_);
    // A failed build leaves program_ at 0, which Ready() reports and which glDeleteProgram ignores
    // in the destructor.
    if (!program_) return;
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    glUseProgram(program_);
    // Uniform values stay with the program object, so the sampler units and the gain are set once.
    // glUniform acts on the program in use, hence the glUseProgram before it.
    glUniform1i(at("materials"), kMaterialUnit);
    glUniform1i(at("shadowMap"), kShadowUnit);
    const float neutral = static_cast<float>(kMaterialNeutralByte) / 255.0f;
    // The shader squares a texture value to reach linear terms and multiplies it by this gain, so
    // the neutral byte comes out as 1: 128 / 255 is about 0.502, its square 0.252, the gain 3.97.
    // A byte of 64 then gives 0.25, a quarter of the tint.
    glUniform1f(at("materialGain"), 1 / (neutral * neutral));
    glUseProgram(0);
}

LitProgram::~LitProgram() { glDeleteProgram(program_); }

// Needs a program that is Ready(). Uniforms are looked up by name, and one that the compiler
// dropped from this variant has location -1, which glUniform ignores, so the same calls serve the
// different variants.
void LitProgram::Begin(const SceneLook& look, const EyeView& view, const PassLight& light, const DrawList& list,
                       unsigned int materialTexture) {
    glUseProgram(program_);
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    glUniformMatrix4fv(at("viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(at("cameraPosition"), 1, glm::value_ptr(view.position));
    // The shader uses the dot product with the surface normal as it is, so a direction of length 2
    // would double the sun's strength.
    glUniform3fv(at("sunDirection"), 1, glm::value_ptr(light.sunDirection));
    // Light is summed before the tone curve: a plain white surface under a total of 1 is mapped to
    // about 0.67, and its square root, about 0.82, goes to the screen.
    glUniform3fv(at("sunColor"), 1, glm::value_ptr(ToGlm(look.sunColor)));
    // An upward normal takes the sky's ambient colour, a downward one the ground's, and a sideways
    // one half of each.
    glUniform3fv(at("skyAmbient"), 1, glm::value_ptr(ToGlm(look.skyAmbient)));
    glUniform3fv(at("groundAmbient"), 1, glm::value_ptr(ToGlm(look.groundAmbient)));
    // Fog is mixed in after the tone curve, so this colour does not pass through it.
    glUniform3fv(at("fogColor"), 1, glm::value_ptr(Linear(look.skyColor)));
    glUniform1f(at("fogStart"), look.fogStart);
    // Fog must be complete by the far plane, or surfaces would be cut off there in plain sight.
    // The shader squares the fog's share, so halfway between fogStart and fogEnd a quarter of the
    // fog colour shows.
    glUniform1f(at("fogEnd"), std::min(look.fogEnd, view.farPlane));

    // The pass may come without a shadow view, and the program may have been built without
    // shadows; the map is used when both are there.
    const bool shadows = taps_ != ShadowTaps::None && light.shadow;
    if (shadows) {
        glUniformMatrix4fv(at("toShadowMap"), 1, GL_FALSE, glm::value_ptr(light.shadow->toShadowMap));
        // The width of a texel in the map's 0-1 coordinates. With four taps each lies 0.6 texels
        // off centre on both axes, about 0.0003 for a map of 2048 pixels.
        glUniform1f(at("shadowTexel"), 1.0f / static_cast<float>(light.shadow->mapPixels));
        // texelUnits turns the offset from texels into world units: at 0.05 units a texel, the
        // look-up moves 0.075 units along the normal.
        glUniform1f(at("shadowNormalOffset"), kShadowNormalOffsetTexels * light.shadow->texelUnits);
    } else {
        // Uniforms keep their values from the last Begin, so these are reset rather than left at
        // an earlier pass's shadow view.
        glUniformMatrix4fv(at("toShadowMap"), 1, GL_FALSE, glm::value_ptr(glm::mat4(1)));
        glUniform1f(at("shadowNormalOffset"), 0);
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? light.shadowMap : 0);
    // Chosen last, so unit 0 is the active one when Begin returns.
    glActiveTexture(GL_TEXTURE0 + kMaterialUnit);
    // Per-pixel programs weight the three projections by the fourth power of the normal's parts: a
    // normal of (0.8, 0.6, 0) takes about 0.76 of the x projection and 0.24 of the y.
    glBindTexture(GL_TEXTURE_2D_ARRAY, materialTexture);

    // The shader's arrays have 4 entries and its loop runs to lightCount, so the list must hold no
    // more than 4 lights.
    glUniform1i(at("lightCount"), static_cast<GLint>(list.lights.size()));
    for (size_t i = 0; i < list.lights.size(); ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        glUniform3fv(at(("lightPosition" + index).c_str()), 1, glm::value_ptr(list.lights[i].position));
        glUniform3fv(at(("lightColor" + index).c_str()), 1, glm::value_ptr(list.lights[i].color));
        // The falloff is the square of 1 - d * d / (range * range): at half the range about 0.56
        // of the light is left, and none at the range itself. The range is a divisor, so it has to
        // be above 0.
        glUniform1f(at(("lightRange" + index).c_str()), list.lights[i].range);
    }
}

}  // namespace holdout
