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
#include "platform/render/scene_look.h"

namespace holdout {

namespace {

constexpr float kCloudDriftPerSecond = 0.004f;  // cloud texture repeats per second
constexpr double kCloudDriftPeriod = 1 / kCloudDriftPerSecond;  // seconds, after which it repeats exactly

const std::string kVertexShader = std::string(R"(#version 330 core
uniform mat4 rayFromScreen;
out vec3 ray;
void main() {
)") + ScreenTriangle::kCornerGlsl + R"(
    ray = (rayFromScreen * vec4(screen, 1.0, 1.0)).xyz;
    gl_Position = vec4(screen, 1.0, 1.0);
}
)";

// Colours are as they show on screen, mixed in linear terms, so the horizon meets the fog.
// Powers are products, which a software rasteriser works out far faster than pow().
const char* const kFragmentShader = R"(#version 330 core
in vec3 ray;
uniform vec3 horizonColor;
uniform vec3 zenithColor;
uniform vec3 towardsSun;
uniform sampler2D clouds;
uniform float cloudCover;
uniform vec2 cloudDrift;
out vec4 fragment;
void main() {
    vec3 d = normalize(ray);
    float up = max(d.y, 0.0);
    vec3 sky = mix(horizonColor, zenithColor, sqrt(up));
    float towards = max(dot(d, towardsSun), 0.0);
    float t2 = towards * towards, t4 = t2 * t2, t8 = t4 * t4, t16 = t8 * t8;
    const vec3 sunLight = vec3(1.0, 0.95, 0.85);
    sky += sunLight * (0.25 * t16 * t8 + smoothstep(0.9994, 0.9997, towards));
    // The clouds as a high flat layer, thinning towards the horizon.
    vec2 layer = d.xz / (up + 0.08) * 0.12 + cloudDrift;
    float density = texture(clouds, layer).a;
    density = clamp((density - 1.0 + cloudCover) / max(cloudCover, 0.001), 0.0, 1.0) * smoothstep(0.0, 0.25, up);
    vec3 cloudColor = mix(vec3(0.80, 0.82, 0.86), vec3(1.0), 0.4 + 0.6 * t2 * towards);
    vec3 srgb = sqrt(min(mix(sky, cloudColor, density * 0.85), vec3(1.0)));
    fragment = vec4(srgb, dot(srgb, vec3(0.299, 0.587, 0.114)));
}
)";


}  // namespace

SkyPass::SkyPass(Log& log, const std::string& textureFolder) {
    program_ = BuildGlProgram(kVertexShader.c_str(), kFragmentShader, error_);
    glGenTextures(1, &clouds_);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    std::optional<TexturePixels> pixels = ReadTexture(textureFolder, kCloudTexture);
    if (!pixels) {
        log.Warning("renderer: cannot read the texture " + textureFolder + "/" + std::string(kCloudTexture) +
                    ".png; the sky has no clouds");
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
    glDeleteTextures(1, &clouds_);
    glDeleteProgram(program_);
}

void SkyPass::Draw(const SceneLook& look, const EyeView& view, double seconds) {
    glUseProgram(program_);
    auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
    glUniformMatrix4fv(at("rayFromScreen"), 1, GL_FALSE, glm::value_ptr(view.rayFromScreen));
    glUniform3fv(at("horizonColor"), 1, glm::value_ptr(Linear(look.skyColor)));
    glUniform3fv(at("zenithColor"), 1, glm::value_ptr(Linear(look.zenithColor)));
    glm::vec3 sun = ToGlm(look.sunDirection);
    glUniform3fv(at("towardsSun"), 1, glm::value_ptr(glm::length(sun) > 0 ? -glm::normalize(sun) : glm::vec3(0, 1, 0)));
    glUniform1f(at("cloudCover"), std::clamp(look.cloudCover, 0.0f, 1.0f));
    const auto drift = static_cast<float>(std::fmod(seconds, kCloudDriftPeriod) * kCloudDriftPerSecond);
    glUniform2f(at("cloudDrift"), drift, drift * 0.6f);
    glUniform1i(at("clouds"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    triangle_.Draw();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace holdout
