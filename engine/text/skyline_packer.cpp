/*
 * Packs rectangles into a fixed area by tracking its skyline, the upper edge of what has been
 * placed. Segments run left to right without gaps and their widths add up to the area's width;
 * `Insert` keeps this true and `RestingHeight` relies on it. Space buried under a rectangle stays
 * unused until `Reset`.
 */
#include "engine/text/skyline_packer.h"

#include <algorithm>
#include <limits>

#include "engine/base/error.h"

namespace Engine {

// An empty rectangle must not stretch the result by its position. Otherwise {0, 0, 4, 4} and {10,
// 2, 3, 3} give {0, 0, 13, 5}.
PixelRect PixelRect::United(const PixelRect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    int left = std::min(x, other.x), bottom = std::min(y, other.y);
    return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

SkylinePacker::SkylinePacker(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1) throw Error("a packing area must be at least 1 x 1, not {} x {}", width, height);
    Reset();
}

void SkylinePacker::Reset() { _skyline.assign(1, Segment{0, 0, _width}); }

// The rectangle rests on the highest segment beneath it: over heights 5 and 8 it lies at 8. The
// check against the right edge also keeps the loop inside the list.
int SkylinePacker::RestingHeight(std::size_t index, int width, int height) const {
    if (_skyline[index].x + width > _width) return -1;
    int y = 0;
    for (std::size_t i = index; width > 0; ++i) {
        y = std::max(y, _skyline[i].y);
        if (y + height > _height) return -1;
        width -= _skyline[i].width;
    }
    return y;
}

std::optional<PixelRect> SkylinePacker::Insert(int width, int height) {
    if (width < 1 || height < 1 || width > _width || height > _height) return std::nullopt;
    std::size_t best = _skyline.size();
    int bestTop = std::numeric_limits<int>::max(), bestWidth = std::numeric_limits<int>::max(), bestY = 0;
    for (std::size_t i = 0; i < _skyline.size(); ++i) {
        int y = RestingHeight(i, width, height);
        if (y < 0) continue;
        // The lowest top edge wins, and on a tie the narrower segment, which saves wide ones for
        // wide rectangles.
        if (y + height < bestTop || (y + height == bestTop && _skyline[i].width < bestWidth)) {
            best = i;
            bestTop = y + height;
            bestWidth = _skyline[i].width;
            bestY = y;
        }
    }
    if (best == _skyline.size()) return std::nullopt;

    PixelRect placed{_skyline[best].x, bestY, width, height};
    _skyline.insert(_skyline.begin() + static_cast<std::ptrdiff_t>(best), Segment{placed.x, placed.top(), width});
    // Cut the segments that now lie under the new one.
    for (std::size_t i = best + 1; i < _skyline.size();) {
        // With a new right edge at 15, a segment from 0 to 10 is erased and one from 10 to 30
        // shrinks to 15 to 30.
        int covered = placed.right() - _skyline[i].x;
        if (covered <= 0) break;
        if (covered < _skyline[i].width) {
            _skyline[i].x += covered;
            _skyline[i].width -= covered;
            break;
        }
        _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Join neighbours of equal height, so the profile stays short.
    for (std::size_t i = 0; i + 1 < _skyline.size();) {
        // The index stays put after a join, so three equal heights in a row also become one.
        if (_skyline[i].y == _skyline[i + 1].y) {
            _skyline[i].width += _skyline[i + 1].width;
            _skyline.erase(_skyline.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else {
            ++i;
        }
    }
    return placed;
}

}  // namespace Engine
