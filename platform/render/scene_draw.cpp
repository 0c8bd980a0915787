#include "platform/render/scene_draw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/gl_program.h"
#include "platform/render/meshes.h"
#include "platform/render/particle_pass.h"
#include "platform/view/camera.h"
#include "platform/view/renderer.h"

namespace holdout {

namespace {

constexpr size_t kMaxCachedTerrains = 16;
// The depth range of what is drawn over the scene, in units from the eye.
constexpr float kHeldNearPlane = 0.01f;
constexpr float kHeldFarPlane = 20;
// The way the light on them travels, in the camera's axes: down, forward and to the right.
constexpr Vec3 kHeldLightDirection{0.45f, -0.75f, 0.5f};

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in float stretch;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform float capsuleStretch;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
    vec3 local = position + vec3(0.0, stretch * capsuleStretch, 0.0);
    vec4 world = model * vec4(local, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * normal;
    gl_Position = viewProjection * world;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec3 color;
uniform float checker;
uniform float unlit;
uniform vec3 cameraPosition;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 skyColor;
uniform float fogStart;
uniform float fogEnd;
out vec4 fragment;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 base = color;
    // Two-unit tiles on the ground, so walking shows against it.
    float tile = mod(floor(worldPosition.x * 0.5) + floor(worldPosition.z * 0.5), 2.0);
    base *= 1.0 - checker * 0.07 * tile;
    float diffuse = max(dot(n, -sunDirection), 0.0);
    vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + sunColor * diffuse);
    float fog = clamp((distance(worldPosition, cameraPosition) - fogStart) / max(fogEnd - fogStart, 0.001), 0.0, 1.0);
    fragment = vec4(mix(mix(lit, skyColor, fog * fog), base, unlit), 1.0);
}
)";

struct GpuMesh {
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;

    void Upload(const Mesh& mesh) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned int)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), offset(offsetof(MeshVertex, stretch)));
        glBindVertexArray(0);
        indexCount = static_cast<GLsizei>(mesh.indices.size());
    }
    void Release() {
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        *this = {};
    }
    void Draw() const {
        glBindVertexArray(vertexArray);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }
};

glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(Color c) { return {c.r, c.g, c.b}; }

// The object's full transform, read off how it moves the origin and the three axes, so a
// hierarchy with scale comes out exactly.
glm::mat4 ObjectMatrix(const Object& object) {
    glm::vec3 origin = ToGlm(object.TransformPoint({}));
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(ToGlm(object.TransformPoint(Vec3::Right())) - origin, 0);
    m[1] = glm::vec4(ToGlm(object.TransformPoint(Vec3::Up())) - origin, 0);
    m[2] = glm::vec4(ToGlm(object.TransformPoint(Vec3::Forward())) - origin, 0);
    m[3] = glm::vec4(origin, 1);
    return m;
}

// Where the camera stands and how the world projects onto a width x height screen.
struct CameraView {
    glm::vec3 position;
    glm::mat4 viewProjection;
    float farPlane;
};

CameraView ViewFrom(const Camera& camera, int width, int height, float nearPlane, float farPlane) {
    const Object& eye = camera.GetObject();
    glm::vec3 position = ToGlm(eye.Position());
    const Quat look = eye.Rotation() * camera.viewKick;
    glm::mat4 view = glm::lookAtLH(position, position + ToGlm(look * Vec3::Forward()), ToGlm(look * Vec3::Up()));
    float fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    glm::mat4 projection = glm::perspectiveLH_NO(
        glm::radians(fieldOfView), static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane);
    return {position, projection * view, farPlane};
}

CameraView SceneViewFrom(const Camera& camera, int width, int height) {
    float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    return ViewFrom(camera, width, height, nearPlane, std::max(camera.farClipPlane, nearPlane * 2));
}

// The same eye with a depth range of its own, for what is drawn over the scene: it never
// sinks into the walls in front of it.
CameraView HeldViewFrom(const Camera& camera, int width, int height) {
    return ViewFrom(camera, width, height, kHeldNearPlane, kHeldFarPlane);
}

// A renderer's unit mesh and the size to draw it at. Capsules keep caps as round as they are
// wide: the mesh is sized to the caps' height and its band stretched over the rest.
struct ShapedMesh {
    const GpuMesh* mesh = nullptr;  // null: nothing to draw
    glm::vec3 size{0};
    float stretch = 0;
};

// The renderer's object transform, moved to its centre (terrains are placed by their
// corner) and scaled to size.
glm::mat4 ModelMatrix(const Renderer& renderer, glm::vec3 size) {
    glm::mat4 model = ObjectMatrix(renderer.GetObject());
    if (renderer.Primitive() != PrimitiveShape::Terrain) model = glm::translate(model, ToGlm(renderer.center));
    return glm::scale(model, size);
}

}  // namespace

struct SceneDraw::Gpu {
    GLuint program = 0;
    std::unique_ptr<ParticlePass> particles;
    GpuMesh box, sphere, cylinder, capsule, taperedCapsule, roundedBox, wedge, cone, dome;
    struct CachedTerrain {
        SlotId renderer;
        GpuMesh mesh;
    };
    std::vector<CachedTerrain> terrains;

    GLint modelLocation = -1, normalLocation = -1, colorLocation = -1, checkerLocation = -1, stretchLocation = -1,
          unlitLocation = -1;

    GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }

    ShapedMesh MeshFor(const Renderer& renderer) {
        ShapedMesh shaped{&box, glm::max(ToGlm(renderer.size), glm::vec3(0)), 0};
        switch (renderer.Primitive()) {
            case PrimitiveShape::Box:
                break;
            case PrimitiveShape::Sphere:
                shaped.mesh = &sphere;
                break;
            case PrimitiveShape::Cylinder:
                shaped.mesh = &cylinder;
                break;
            case PrimitiveShape::Capsule:
            case PrimitiveShape::TaperedCapsule: {
                float capHeight = std::min(shaped.size.y, (shaped.size.x + shaped.size.z) * 0.5f);
                if (capHeight <= 0) return {};
                shaped.stretch = (shaped.size.y - capHeight) * 0.5f / capHeight;
                shaped.size.y = capHeight;
                shaped.mesh = renderer.Primitive() == PrimitiveShape::Capsule ? &capsule : &taperedCapsule;
                break;
            }
            case PrimitiveShape::RoundedBox:
                shaped.mesh = &roundedBox;
                break;
            case PrimitiveShape::Wedge:
                shaped.mesh = &wedge;
                break;
            case PrimitiveShape::Cone:
                shaped.mesh = &cone;
                break;
            case PrimitiveShape::Dome:
                shaped.mesh = &dome;
                break;
            case PrimitiveShape::Terrain:
                shaped.mesh = &Terrain(renderer);
                break;
        }
        return shaped;
    }

    // The camera, the sun, the ambient light and the fog, for every draw that follows.
    void SetLook(const SceneLook& look, const CameraView& view) {
        glUniformMatrix4fv(Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3fv(Uniform("cameraPosition"), 1, glm::value_ptr(view.position));
        glm::vec3 sun =
            glm::length(ToGlm(look.sunDirection)) > 0 ? glm::normalize(ToGlm(look.sunDirection)) : glm::vec3(0, -1, 0);
        glUniform3fv(Uniform("sunDirection"), 1, glm::value_ptr(sun));
        glUniform3fv(Uniform("sunColor"), 1, glm::value_ptr(ToGlm(look.sunColor)));
        glUniform3fv(Uniform("skyAmbient"), 1, glm::value_ptr(ToGlm(look.skyAmbient)));
        glUniform3fv(Uniform("groundAmbient"), 1, glm::value_ptr(ToGlm(look.groundAmbient)));
        glUniform3fv(Uniform("skyColor"), 1, glm::value_ptr(ToGlm(look.skyColor)));
        glUniform1f(Uniform("fogStart"), look.fogStart);
        glUniform1f(Uniform("fogEnd"), std::min(look.fogEnd, view.farPlane));
    }

    // The held view, lit from over the viewer's shoulder whichever way the view turns.
    void SetHeldLook(const CameraView& view, const Object& eye) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glm::vec3 shoulderLight = glm::normalize(ToGlm(eye.Rotation() * kHeldLightDirection));
        glUniform3fv(Uniform("sunDirection"), 1, glm::value_ptr(shoulderLight));
    }

    void DrawMesh(const ShapedMesh& shaped, const glm::mat4& model, const Renderer& renderer) {
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform3fv(colorLocation, 1, glm::value_ptr(ToGlm(renderer.color)));
        glUniform1f(checkerLocation, renderer.Primitive() == PrimitiveShape::Terrain ? 1.0f : 0.0f);
        glUniform1f(stretchLocation, shaped.stretch);
        glUniform1f(unlitLocation, renderer.unlit ? 1.0f : 0.0f);
        shaped.mesh->Draw();
    }

    const GpuMesh& Terrain(const Renderer& renderer) {
        for (const CachedTerrain& t : terrains) {
            if (t.renderer == renderer.Id()) return t.mesh;
        }
        if (terrains.size() >= kMaxCachedTerrains) {
            terrains.front().mesh.Release();
            terrains.erase(terrains.begin());
        }
        CachedTerrain added{renderer.Id(), {}};
        added.mesh.Upload(TerrainMesh(renderer.GetObject().GetComponent<TerrainCollider>()));
        terrains.push_back(added);
        return terrains.back().mesh;
    }
};

SceneDraw::SceneDraw(Log& log) : gpu_(std::make_unique<Gpu>()) {
    std::string error;
    gpu_->program = BuildGlProgram(kVertexShader, kFragmentShader, error);
    if (!gpu_->program) log.Error("renderer: " + error + "; the 3D view stays empty");
    gpu_->modelLocation = gpu_->Uniform("model");
    gpu_->normalLocation = gpu_->Uniform("normalMatrix");
    gpu_->colorLocation = gpu_->Uniform("color");
    gpu_->checkerLocation = gpu_->Uniform("checker");
    gpu_->stretchLocation = gpu_->Uniform("capsuleStretch");
    gpu_->unlitLocation = gpu_->Uniform("unlit");
    gpu_->box.Upload(BoxMesh());
    gpu_->sphere.Upload(SphereMesh(32, 16));
    gpu_->cylinder.Upload(CylinderMesh(32));
    gpu_->capsule.Upload(CapsuleMesh(32, 16));
    gpu_->particles = std::make_unique<ParticlePass>(log);
    // Coarse enough that a crowd of figures built from them stays cheap to shade.
    gpu_->taperedCapsule.Upload(TaperedCapsuleMesh(12, 6));
    gpu_->roundedBox.Upload(RoundedBoxMesh(2));
    gpu_->wedge.Upload(WedgeMesh());
    gpu_->cone.Upload(ConeMesh(16));
    gpu_->dome.Upload(DomeMesh(16, 6));
}

SceneDraw::~SceneDraw() {
    ForgetTerrains();
    for (GpuMesh* mesh : {&gpu_->box, &gpu_->sphere, &gpu_->cylinder, &gpu_->capsule, &gpu_->taperedCapsule,
                          &gpu_->roundedBox, &gpu_->wedge, &gpu_->cone, &gpu_->dome}) {
        mesh->Release();
    }
    glDeleteProgram(gpu_->program);
}

void SceneDraw::ForgetTerrains() {
    for (Gpu::CachedTerrain& t : gpu_->terrains) t.mesh.Release();
    gpu_->terrains.clear();
}

void SceneDraw::Draw(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    const Camera* camera = MainCamera(world);
    Color clear = camera ? look.skyColor : look.emptyColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || !gpu_->program || width <= 0 || height <= 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(gpu_->program);
    const CameraView sceneView = SceneViewFrom(*camera, width, height);
    gpu_->SetLook(look, sceneView);
    // What is drawn over the scene (the held weapon) comes last, in its own depth range,
    // after the particles of the scene.
    std::vector<Renderer*> renderers = world.FindAll<Renderer>();
    auto held = std::stable_partition(renderers.begin(), renderers.end(), [](const Renderer* r) { return !r->drawOver; });
    for (auto it = renderers.begin(); it != renderers.end(); ++it) {
        const Renderer* renderer = *it;
        if (it == held) {
            gpu_->particles->Draw(world, *camera, sceneView.viewProjection);
            glUseProgram(gpu_->program);
            gpu_->SetHeldLook(HeldViewFrom(*camera, width, height), camera->GetObject());
        }
        ShapedMesh shaped = gpu_->MeshFor(*renderer);
        if (!shaped.mesh) continue;
        glm::mat4 model = ModelMatrix(*renderer, shaped.size);
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;  // flat: nothing to see
        gpu_->DrawMesh(shaped, model, *renderer);
    }
    if (held == renderers.end()) gpu_->particles->Draw(world, *camera, sceneView.viewProjection);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace holdout
