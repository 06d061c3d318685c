#pragma once

#include <optional>
#include <vector>

namespace Engine {

/// A rectangle of pixels in an atlas page; y counts rows from the page's bottom row.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int top() const { return y + height; }
    bool Overlaps(const PixelRect& other) const {
        return !empty() && !other.empty() && x < other.right() && other.x < right() && y < other.top() &&
               other.y < top();
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    PixelRect United(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

/// Places rectangles in a fixed area without overlap, each as low as it fits (then leftmost), keeping the profile
/// of the filled part as a skyline. Space under an overhang is given up.
class SkylinePacker {
public:
    SkylinePacker(int width, int height);

    /// A free place for a `width` x `height` rectangle, now taken; none when it does not fit.
    std::optional<PixelRect> Insert(int width, int height);
    /// Frees the whole area.
    void Reset();

    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct Segment {
        int x, y, width;
    };

    // The lowest top at which a `width`-wide rectangle can rest on segment `index`, or -1.
    int RestingHeight(std::size_t index, int width, int height) const;

    int _width, _height;
    std::vector<Segment> _skyline;  // Left to right, covering the full width.
};

}  // namespace Engine
