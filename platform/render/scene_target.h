#pragma once

namespace holdout {

// The framebuffer the 3D view is drawn into at its render scale: colour (sRGB values, their
// brightness in alpha) that the post pass filters onto the window, and depth. Needs a current
// context for its whole life.
class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Bound for drawing, width x height pixels (made anew when the size changes), viewport set.
    void Bind(int width, int height);
    unsigned int Colour() const { return colour_; }  // a texture, filtered linearly
    unsigned int Framebuffer() const { return framebuffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    unsigned int framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace holdout
