#include "platform/render/screen_triangle.h"

#include <epoxy/gl.h>

namespace holdout {

// A core context draws nothing without a vertex array bound, even one with no attributes.
ScreenTriangle::ScreenTriangle() { glGenVertexArrays(1, &vertexArray_); }

ScreenTriangle::~ScreenTriangle() { glDeleteVertexArrays(1, &vertexArray_); }

void ScreenTriangle::Draw() const {
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace holdout
