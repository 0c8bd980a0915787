/*
 * Paints the sky as one mesh centred on the eye, in a single draw call. The constructor builds the
 * mesh, two programs that share a vertex shader, and the cloud texture. Draw picks one program,
 * feeds it the scene's look, the view and the clock, and relies on the far-plane depth set by the
 * vertex shader to stay behind the scene. The scene's depth must therefore be in the buffer first;
 * depth writes and the GL_LESS test are put back before it returns.
 */
#include "platform/render/sky_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/core/log.h"
#include "platform/render/colour_values.h"
#include "platform/render/gl_program.h"
#include "platform/render/material_list.h"
#include "platform/render/material_textures.h"
#include "platform/render/meshes.h"
#include "platform/render/scene_look.h"

namespace holdout {

namespace {

constexpr float kCloudDriftPerSecond = 0.004f;                  // cloud texture repeats per second
constexpr double kCloudDriftPeriod = 1 / kCloudDriftPerSecond;  // seconds, after which it repeats exactly

constexpr int kDomeSegments = 24;
constexpr int kDomeRings = 10;
constexpr float kDomeLowestDegrees = -12;  // the dome reaches a little below the horizon

// The gradient and the sun's broad glow change slowly enough to be worked out at the dome's
// corners; the sun's disc and the clouds, per pixel. Colours are as they show on screen, mixed
// in linear terms, so that the horizon meets the fog's colour exactly.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 skyViewProjection;
uniform vec3 horizonColor;
uniform vec3 zenithColor;
uniform vec3 towardsSun;
out vec3 direction;
out vec3 gradient;
void main() {
    direction = position;
    float up = max(position.y, 0.0);
    float towards = max(dot(position, towardsSun), 0.0);
    float t2 = towards * towards, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8;
    vec3 linear = mix(horizonColor, zenithColor, sqrt(up)) + vec3(1.0, 0.95, 0.85) * (0.25 * t16 * t8);
    gradient = sqrt(min(linear, vec3(1.0)));
    gl_Position = (skyViewProjection * vec4(position, 1.0)).xyww;
}
)";

// The gradient alone, for a software rasteriser's lowest level.
const char* const kPlainFragmentShader = R"(#version 330 core
in vec3 gradient;
out vec4 fragment;
void main() {
    fragment = vec4(gradient, dot(gradient, vec3(0.299, 0.587, 0.114)));
}
)";

// The sun's disc is full within about 1.4 degrees of its centre and gone by 2, the angles whose
// cosines are 0.9997 and 0.9994. Cover sets a threshold on the texture's alpha: at cover 0.4, an
// alpha of 0.8 gives (0.8 - 0.6) / 0.4 = 0.5, and 0.6 or less gives clear sky. Adding 0.08 keeps
// the division finite at the horizon.
const char* const kFragmentShader = R"(#version 330 core
in vec3 direction;
in vec3 gradient;
uniform vec3 towardsSun;
uniform sampler2D clouds;
uniform float cloudCover;
uniform vec2 cloudDrift;
out vec4 fragment;
void main() {
    vec3 d = normalize(direction);
    float up = max(d.y, 0.0);
    float towards = max(dot(d, towardsSun), 0.0);
    vec3 sky = mix(gradient, vec3(1.0, 0.97, 0.92), smoothstep(0.9994, 0.9997, towards));
    // The clouds as a high flat layer, thinning towards the horizon.
    float density = texture(clouds, d.xz / (up + 0.08) * 0.12 + cloudDrift).a;
    density = clamp((density - 1.0 + cloudCover) / max(cloudCover, 0.001), 0.0, 1.0) * smoothstep(0.0, 0.25, up);
    vec3 cloudColor = mix(vec3(0.89, 0.90, 0.93), vec3(1.0), towards * towards);
    vec3 shown = mix(sky, cloudColor, density * 0.85);
    fragment = vec4(shown, dot(shown, vec3(0.299, 0.587, 0.114)));
}
)";

// Rings of unit directions from straight up to a little below the horizon, wound to face the
// eye at their centre.
Mesh DomeMesh() {
    Mesh mesh;
    constexpr float kPi = 3.14159265f;
    // 102 degrees from straight up, in radians. The rings lie 10.2 degrees apart, so ring 8 at
    // 81.6 is the last above the horizon and ring 9 at 91.8 the first below it.
    const float lowest = (90 - kDomeLowestDegrees) / 180 * kPi;
    for (int ring = 0; ring <= kDomeRings; ++ring) {
        float polar = lowest * static_cast<float>(ring) / kDomeRings;
        // The last corner of a ring repeats the first, which closes the circle without wrapping
        // indices. Ring 0 is 25 corners at one point, so half the triangles of the top band have
        // no area.
        for (int s = 0; s <= kDomeSegments; ++s) {
            float azimuth = 2 * kPi * static_cast<float>(s) / kDomeSegments;
            float x = std::sin(polar) * std::cos(azimuth), y = std::cos(polar), z = std::sin(polar) * std::sin(azimuth);
            mesh.vertices.push_back({{x, y, z}, {-x, -y, -z}, 0});
        }
    }
    const unsigned int columns = kDomeSegments + 1;
    for (unsigned int ring = 0; ring < kDomeRings; ++ring) {
        for (unsigned int s = 0; s < kDomeSegments; ++s) {
            // The upper left corner of a quad: ring 1, segment 2 gives 27 and 28, with 52 and 53
            // below them.
            unsigned int a = ring * columns + s;
            mesh.indices.insert(mesh.indices.end(), {a, a + columns, a + 1, a + 1, a + columns, a + columns + 1});
        }
    }
    return mesh;
}

}  // namespace

SkyPass::SkyPass(Log& log, const std::string& textureFolder) {
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, error_);
    // Tried only once the full program has been built, so a plain program implies both exist and
    // Ready can test it alone.
    if (program_) plainProgram_ = BuildGlProgram(kVertexShader, kPlainFragmentShader, error_);
    dome_.Upload(DomeMesh());
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    std::optional<TexturePixels> pixels = ReadTexture(textureFolder, kCloudTexture);
    if (!pixels) {
        log.Warning("renderer: cannot read the texture " + textureFolder + "/" + std::string(kCloudTexture) +
                    ".png; the sky has no clouds");
        // A single texel of alpha 0 spares Draw a special case: the shader's threshold turns it
        // into no cloud at any cover up to 1.
        pixels = TexturePixels{1, 1, {255, 255, 255, 0}};
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

SkyPass::~SkyPass() {
    dome_.Release();
    glDeleteTextures(1, &clouds_);
    glDeleteProgram(plainProgram_);
    glDeleteProgram(program_);
}

void SkyPass::Draw(const SceneLook& look, const EyeView& view, double seconds, bool detail) {
    const unsigned int program = detail ? program_ : plainProgram_;
    glUseProgram(program);
    // A name the program lacks gives -1, which the glUniform calls ignore, so the same calls serve
    // the plain program without its having cloud uniforms.
    auto at = [&](const char* name) { return glGetUniformLocation(program, name); };
    glUniformMatrix4fv(at("skyViewProjection"), 1, GL_FALSE, glm::value_ptr(view.skyViewProjection));
    glUniform3fv(at("horizonColor"), 1, glm::value_ptr(Linear(look.skyColor)));
    glUniform3fv(at("zenithColor"), 1, glm::value_ptr(Linear(look.zenithColor)));
    glm::vec3 sun = ToGlm(look.sunDirection);
    // The look holds the way the light travels, hence the minus. A zero vector cannot be
    // normalised, so it puts the sun straight overhead.
    glUniform3fv(at("towardsSun"), 1, glm::value_ptr(glm::length(sun) > 0 ? -glm::normalize(sun) : glm::vec3(0, 1, 0)));
    glUniform1f(at("cloudCover"), std::clamp(look.cloudCover, 0.0f, 1.0f));
    const auto drift = static_cast<float>(std::fmod(seconds, kCloudDriftPeriod) * kCloudDriftPerSecond);
    glUniform2f(at("cloudDrift"), drift, drift * 0.6f);
    glUniform1i(at("clouds"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // The dome's depth equals the 1 of a cleared buffer, which GL_LESS would reject; nearer things
    // still hide it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    dome_.Draw();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace holdout
