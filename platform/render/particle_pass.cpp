/*
 * Ages the world's particles and draws them as blended quads turned to the camera. The constructor
 * builds the shader and uploads one index list big enough for a full pool, so a frame only sends
 * vertices. Draw steps the pool, has it write its quads into a reused CPU list, uploads that list
 * and issues a single indexed draw. If the shader is refused, the constructor stops before making
 * any buffers and Draw returns early on the zero program.
 */
#include "platform/render/particle_pass.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/fx/particles.h"
#include "platform/render/gl_program.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

// Positions arrive in world space, so there is no model matrix. The four attribute locations must
// match the pointers set in the constructor.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 corner;
layout(location = 2) in vec4 color;
layout(location = 3) in float shape;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 tint;
out float kind;
void main() {
    uv = corner;
    tint = color;
    kind = shape;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Each shape's coverage of its quad, from the quad's own -1..1 coordinates.
const char* const kFragmentShader = R"(#version 330 core
in vec2 uv;
in vec4 tint;
in float kind;
out vec4 fragment;
void main() {
    float r = length(uv);
    float cover;
    vec4 shade = tint;
    if (kind < 0.5) {
        cover = clamp(1.0 - r * r, 0.0, 1.0);
        cover *= cover;
    } else if (kind < 1.5) {
        cover = 1.0 - smoothstep(0.85, 1.0, max(abs(uv.x), abs(uv.y)));
        shade.rgb *= 0.65 + 0.55 * (1.0 - abs(uv.y));
    } else if (kind < 2.5) {
        cover = (1.0 - smoothstep(0.3, 1.0, abs(uv.y))) * (1.0 - smoothstep(0.6, 1.0, abs(uv.x)));
    } else {
        float a = atan(uv.y, uv.x);
        float rim = 0.78 + 0.1 * sin(a * 5.0) + 0.07 * sin(a * 11.0 + 1.3);
        cover = 1.0 - smoothstep(rim - 0.1, rim, r);
        shade.rgb *= 0.8 + 0.2 * r;
    }
    if (cover < 0.004) discard;
    fragment = shade * cover;
}
)";

// Two triangles of three corners; they share the quad's diagonal.
constexpr size_t kIndicesPerParticle = 6;

}  // namespace

// Every name stays 0 until it is made, which is also how a refused shader leaves the buffers.
struct ParticlePass::Gpu {
    GLuint program = 0;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLint viewProjectionLocation = -1;
    std::vector<ParticleVertex> vertices;  // kept between frames, so a frame allocates nothing
};

ParticlePass::ParticlePass(Log& log) : gpu_(std::make_unique<Gpu>()) {
    std::string error;
    gpu_->program = BuildGlProgram(kVertexShader, kFragmentShader, error);
    if (!gpu_->program) {
        log.Error("renderer: " + error + "; no particles are drawn");
        return;
    }
    gpu_->viewProjectionLocation = glGetUniformLocation(gpu_->program, "viewProjection");

    // Every quad's two triangles, for as many quads as the pool can hold.
    std::vector<unsigned int> indices;
    indices.reserve(ParticleSystem::kMaxParticles * kIndicesPerParticle);
    for (unsigned int q = 0; q < ParticleSystem::kMaxParticles; ++q) {
        // With four vertices per quad, q = 2 gives v = 8 and the indices 8, 9, 10 and 8, 10, 11.
        const unsigned int v = q * ParticleSystem::kVerticesPerParticle;
        for (unsigned int i : {v, v + 1, v + 2, v, v + 2, v + 3}) indices.push_back(i);
    }
    glGenVertexArrays(1, &gpu_->vertexArray);
    glGenBuffers(1, &gpu_->vertexBuffer);
    glGenBuffers(1, &gpu_->indexBuffer);
    glBindVertexArray(gpu_->vertexArray);
    // The vertex array remembers this binding, so it has to be made while the array is bound; Draw
    // then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);
    // Each glVertexAttribPointer call below records the buffer bound here. Draw may later give
    // that buffer new storage without setting the pointers again, because its name stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ParticleVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ParticleVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ParticleVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ParticleVertex, shape)));
    glBindVertexArray(0);
}

// Deleting the name 0 does nothing in OpenGL, so this also works after a refused shader.
ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &gpu_->indexBuffer);
    glDeleteBuffers(1, &gpu_->vertexBuffer);
    glDeleteVertexArrays(1, &gpu_->vertexArray);
    glDeleteProgram(gpu_->program);
}

void ParticlePass::Draw(World& world, const Camera& camera, const glm::mat4& viewProjection) {
    ParticleSystem* particles = world.Find<ParticleSystem>();
    if (!particles || !gpu_->program) return;
    // Drawing is what moves the particles on, so a second call in the same frame would age them
    // twice. The count is read after the step, so it is that of the particles drawn.
    particles->Step(world.DeltaTime());
    if (particles->Count() == 0) return;

    const Object& eye = camera.GetObject();
    // The kick is applied in the camera's own space, so the quads take their axes from the kicked
    // view rather than from the object's rotation alone.
    const Quat look = eye.Rotation() * camera.viewKick;
    particles->BuildBatch({eye.Position(), look * Vec3::Right(), look * Vec3::Up(), look * Vec3::Forward()},
                          gpu_->vertices);

    glUseProgram(gpu_->program);
    glUniformMatrix4fv(gpu_->viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(gpu_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    // Fresh storage each frame lets the driver avoid waiting for a draw that still reads the old
    // vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu_->vertices.size() * sizeof(ParticleVertex)),
                 gpu_->vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Colour 0.4 over 0.5 gives 0.9 with alpha 0, and 0.4 with alpha 1. The shader scales colour
    // and alpha alike by its coverage, which keeps them premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: additive ones carry no alpha
    // With depth writes on, a near quad drawn first would cut out those behind it, even through
    // its faint parts. The depth test itself is left as the caller set it.
    glDepthMask(GL_FALSE);
    // Uses the front of the fixed index list, six per live particle, so the vertices must lie in
    // the same order, quad after quad.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particles->Count() * kIndicesPerParticle), GL_UNSIGNED_INT,
                   nullptr);
    // Restored because glClear obeys this mask too, and a later depth clear would otherwise do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace holdout
