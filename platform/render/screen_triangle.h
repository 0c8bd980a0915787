#pragma once

namespace holdout {

// One triangle over the whole viewport, its corners made by the vertex shader from
// gl_VertexID alone: (-1, -1), (3, -1), (-1, 3). Needs a current context for its whole life.
class ScreenTriangle {
public:
    ScreenTriangle();
    ~ScreenTriangle();
    ScreenTriangle(const ScreenTriangle&) = delete;
    ScreenTriangle& operator=(const ScreenTriangle&) = delete;

    void Draw() const;

    // The vertex shader's line that places the corner: declares "screen", the corner in -1 to 1.
    static constexpr const char* kCornerGlsl =
        "vec2 screen = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n";

private:
    unsigned int vertexArray_ = 0;
};

}  // namespace holdout
