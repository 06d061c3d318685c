/*
 * Turns one picture into quads that cover a widget's rectangle: stretched once, cut into nine,
 * repeated, or partly filled. Fill chooses the method by type; the method takes the drawing
 * rectangle and the uv rectangle, which FlippedUV has mirrored where asked, and appends vertices
 * to the geometry it is given. Radial fills build their vertices point by point, the rest go
 * through Quad. The setters mark the widget as changed when a value really differs, and
 * PreCalcVertexCount works out a count from the settings without building geometry.
 */
#include "client/ui/toolkit/widget_basic_sprite.h"

#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// Corners run (x0, y0), (x0, y1), (x1, y1), (x1, y0). The three arrays grow by four entries
// together, so one index means the same vertex in each of them. Nothing is cleared here, so quads
// of several calls pile up.
void Quad(WidgetGeometry& g, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          const Color& color) {
    g.verts.push_back({x0, y0, 0}), g.verts.push_back({x0, y1, 0}), g.verts.push_back({x1, y1, 0}),
        g.verts.push_back({x1, y0, 0});
    g.uvs.push_back({u0, v0}), g.uvs.push_back({u0, v1}), g.uvs.push_back({u1, v1}), g.uvs.push_back({u1, v0});
    for (int i = 0; i < 4; ++i) g.cols.push_back(color);
}

}  // namespace

void WidgetBasicSprite::SetType(Type value) {
    if (_type != value) _type = value, MarkAsChanged();
}
void WidgetBasicSprite::SetFlip(Flip value) {
    if (_flip != value) _flip = value, MarkAsChanged();
}
void WidgetBasicSprite::SetFillDirection(FillDirection value) {
    if (_fillDirection != value) _fillDirection = value, MarkAsChanged();
}
void WidgetBasicSprite::SetFillAmount(float value) {
    // Clamped before the comparison, so asking for 1.5 on a full sprite becomes 1, equals the
    // stored value and marks nothing.
    value = Mathf::Clamp01(value);
    if (_fillAmount != value) _fillAmount = value, MarkAsChanged();
}
void WidgetBasicSprite::SetInvert(bool value) {
    if (_invert != value) _invert = value, MarkAsChanged();
}

int WidgetBasicSprite::PreCalcVertexCount() const {
    switch (_type) {
        case Type::Simple:
            return 4;
        case Type::Sliced:
            return fillCenter ? 36 : 32;
        case Type::Tiled: {
            Texture* texture = mainTexture();
            if (!texture) return 0;
            // Tiles are the picture's size; without one, the texture's.
            const float tw = float(texture->width()), th = float(texture->height());
            // The check must come first, because the count below divides by the tile size.
            if (tw < smallestTile || th < smallestTile) return 0;
            // A cut tile still takes a whole quad: a 100 by 50 widget with 32 by 32 tiles has
            // ceil(3.125) = 4 columns and ceil(1.5625) = 2 rows, so 4 * 4 * 2 = 32 vertices.
            return 4 * int(std::ceil(float(_width) / tw)) * int(std::ceil(float(_height) / th));
        }
        case Type::Filled:
            if (_fillDirection == FillDirection::Radial360) {
                if (_fillAmount <= 0) return 0;
                if (_fillAmount >= 1) return 4;
                // One quad for each quarter that is at least partly filled, as in the last loop of
                // FilledFill: 0.6 gives ceil(2.4) = 3 quads, so 12 vertices.
                return 4 * int(std::ceil(4 * _fillAmount));
            }
            if (_fillDirection == FillDirection::Radial180) {
                if (_fillAmount <= 0) return 0;
                return _fillAmount < 0.5f || _fillAmount >= 1 ? 4 : 8;
            }
            return 4;
        case Type::Advanced:
            return 0;
    }
    // Reached only by a value outside the enumeration, since each named type returns above.
    return -1;
}

Rect WidgetBasicSprite::FlippedUV(Rect uv) const {
    if (_flip == Flip::Horizontally || _flip == Flip::Both) uv.x += uv.width, uv.width = -uv.width;
    if (_flip == Flip::Vertically || _flip == Flip::Both) uv.y += uv.height, uv.height = -uv.height;
    return uv;
}

Vector4 WidgetBasicSprite::PaddedDimensions(const Source& source) const {
    Vector4 d = drawingDimensions();
    // Width and height are taken before an edge moves, so both paddings of an axis are fractions
    // of the full size. From -50 to 50 with a left padding of 0.1, the left edge moves to -40.
    const float w = d.z - d.x, h = d.w - d.y;
    d.x += source.padding.x * w, d.y += source.padding.y * h;
    d.z -= source.padding.z * w, d.w -= source.padding.w * h;
    return d;
}

void WidgetBasicSprite::Fill(WidgetGeometry& geometry, const Source& source) {
    const Color color = drawingColor();
    switch (_type) {
        case Type::Simple:
            SimpleFill(geometry, source, color);
            break;
        case Type::Sliced:
            SlicedFill(geometry, source, color);
            break;
        case Type::Tiled:
            TiledFill(geometry, source, color);
            break;
        case Type::Filled:
            FilledFill(geometry, source, color);
            break;
        case Type::Advanced:
            break;
    }
}

void WidgetBasicSprite::SimpleFill(WidgetGeometry& g, const Source& source, const Color& color) {
    const Vector4 d = PaddedDimensions(source);
    const Rect uv = FlippedUV(source.outerUV);
    Quad(g, d.x, d.y, d.z, d.w, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, color);
}

void WidgetBasicSprite::SlicedFill(WidgetGeometry& g, const Source& source, const Color& color) {
    // Without borders only the middle cell would have any area, so a single quad does the work.
    if (source.border == Vector4{0, 0, 0, 0}) return SimpleFill(g, source, color);
    const Vector4 d = drawingDimensions();
    Vector4 border = source.border;
    // Borders that do not fit shrink together.
    const float w = d.z - d.x, h = d.w - d.y;
    if (border.x + border.z > w) {
        // A width of 30 with borders 20 and 40 gives scale 0.5, so they become 10 and 20 and the
        // middle column has no width. Unshrunk, the inner grid lines would cross.
        const float scale = w / (border.x + border.z);
        border.x *= scale, border.z *= scale;
    }
    if (border.y + border.w > h) {
        const float scale = h / (border.y + border.w);
        border.y *= scale, border.w *= scale;
    }
    const bool flipX = _flip == Flip::Horizontally || _flip == Flip::Both;
    const bool flipY = _flip == Flip::Vertically || _flip == Flip::Both;
    // Border widths trade places along a mirrored axis: 8 on the left and 2 on the right become 2
    // and 8. Their sum stays the same, so the shrinking above still holds.
    if (flipX) std::swap(border.x, border.z);
    if (flipY) std::swap(border.y, border.w);
    // Four grid lines bound three cells on each axis. From 0 to 100 with borders 10 and 20, xs is
    // 0, 10, 80, 100.
    const float xs[4] = {d.x, d.x + border.x, d.z - border.z, d.z};
    const float ys[4] = {d.y, d.y + border.y, d.w - border.w, d.w};
    const Rect outer = FlippedUV(source.outerUV);
    Rect inner = source.innerUV;
    if (flipX)
        inner.x = source.outerUV.x + source.outerUV.width - (inner.x - source.outerUV.x) - inner.width,
        inner.x += inner.width, inner.width = -inner.width;
    if (flipY)
        inner.y = source.outerUV.y + source.outerUV.height - (inner.y - source.outerUV.y) - inner.height,
        inner.y += inner.height, inner.height = -inner.height;
    const float us[4] = {outer.x, inner.x, inner.x + inner.width, outer.x + outer.width};
    const float vs[4] = {outer.y, inner.y, inner.y + inner.height, outer.y + outer.height};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (!fillCenter && column == 1 && row == 1) continue;
            Quad(g, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row], us[column + 1], vs[row + 1],
                 color);
        }
    }
}

void WidgetBasicSprite::TiledFill(WidgetGeometry& g, const Source& source, const Color& color) {
    const float tw = source.size.x, th = source.size.y;
    // The loops advance by the tile size, so a size of zero would never reach the far edge.
    if (tw < smallestTile || th < smallestTile) return;
    const Vector4 d = drawingDimensions();
    const Rect uv = FlippedUV(source.outerUV);
    for (float y = d.y; y < d.w; y += th) {
        const float y1 = std::min(y + th, d.w);
        const float fy = (y1 - y) / th;
        for (float x = d.x; x < d.z; x += tw) {
            const float x1 = std::min(x + tw, d.z);
            // Over a width of 100 with tiles of 32, the last column starts at 96 and is 4 wide, so
            // fx is 0.125 and an eighth of the picture shows. A mirrored uv has a negative width,
            // and the same product cuts it from its own start.
            const float fx = (x1 - x) / tw;
            // The last tiles are cut, with their pictures cut alike.
            Quad(g, x, y, x1, y1, uv.x, uv.y, uv.x + uv.width * fx, uv.y + uv.height * fy, color);
        }
    }
}

void WidgetBasicSprite::FilledFill(WidgetGeometry& g, const Source& source, const Color& color) {
    if (_fillAmount <= 0) return;
    const Vector4 d = PaddedDimensions(source);
    const Rect uv = FlippedUV(source.outerUV);
    float x0 = d.x, y0 = d.y, x1 = d.z, y1 = d.w;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // A full sprite needs no sweep, so the radial directions take this single quad too once the
    // amount reaches 1.
    if (_fillAmount >= 1 || _fillDirection == FillDirection::Horizontal || _fillDirection == FillDirection::Vertical) {
        if (_fillAmount < 1 && _fillDirection == FillDirection::Horizontal) {
            // Position and uv lose the same share, so the picture is uncovered rather than
            // squeezed. From 0 to 100 at 0.25 the cut is 25: the quad spans 0 to 25, or 75 to 100
            // when inverted.
            const float cut = (x1 - x0) * _fillAmount, ucut = (u1 - u0) * _fillAmount;
            if (_invert)
                x0 = x1 - cut, u0 = u1 - ucut;
            else
                x1 = x0 + cut, u1 = u0 + ucut;
        } else if (_fillAmount < 1) {
            const float cut = (y1 - y0) * _fillAmount, vcut = (v1 - v0) * _fillAmount;
            if (_invert)
                y0 = y1 - cut, v0 = v1 - vcut;
            else
                y1 = y0 + cut, v1 = v0 + vcut;
        }
        Quad(g, x0, y0, x1, y1, u0, v0, u1, v1, color);
        return;
    }
    // Radial fills: cells swept about a centre, each drawn as one quad (a triangle has its last corner twice).
    auto lerp = [&](float s, float t) {
        // One unit-square point gives both the position and the uv, which keeps the picture still
        // while the sweep moves over it.
        return std::pair<Vector3, Vector2>{{Mathf::Lerp(x0, x1, s), Mathf::Lerp(y0, y1, t), 0},
                                           {Mathf::Lerp(u0, u1, s), Mathf::Lerp(v0, v1, t)}};
    };
    // A cell: centre C, sweep start A, corner K, sweep end B in the unit square; `amount` of it is filled.
    auto cell = [&](Vector2 c, Vector2 a, Vector2 k, Vector2 b, float amount) {
        if (amount <= 0) return;
        Vector2 points[4] = {c, a, k, b};
        if (amount < 1) {
            // The point on A-K-B whose angle about C is `amount` of the whole sweep, in the rectangle's units.
            auto real = [&](Vector2 p) { return Vector2{(p.x - c.x) * (x1 - x0), (p.y - c.y) * (y1 - y0)}; };
            // Angles are measured in real lengths because the unit square distorts them. In a 200
            // by 100 rectangle swept from the bottom left corner, the far corner lies at about
            // 26.6 degrees, not 45, so half a sweep already passes it and ends at (0.5, 1).
            const Vector2 ra = real(a), rb = real(b), rk = real(k);
            auto angle = [](Vector2 from, Vector2 to) {
                // The angle is signed, so the same code serves sweeps in both directions; that is
                // why the comparison with the corner below uses absolute values.
                return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
            };
            const float whole = angle(ra, rb), wanted = whole * amount, toCorner = angle(ra, rk);
            auto along = [&](Vector2 p0, Vector2 p1, Vector2 r0, Vector2 r1, float target) {
                // Where the ray from C, turned `target` from A, meets the edge p0-p1.
                const float len = std::sqrt(ra.x * ra.x + ra.y * ra.y);
                const float cs = std::cos(target), sn = std::sin(target);
                // The start vector turned by the target angle and brought to length 1.
                const Vector2 dir{(ra.x * cs - ra.y * sn) / len, (ra.x * sn + ra.y * cs) / len};
                const Vector2 e{r1.x - r0.x, r1.y - r0.y};
                auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
                const float denom = cross(dir, e);
                // The ray meets the edge where cross(dir, r0 + e * t) is 0, hence this quotient.
                // An edge nearly parallel to the ray falls back to its first point instead of
                // dividing by almost nothing.
                const float t = std::abs(denom) < 1e-6f ? 0 : Mathf::Clamp01(-cross(dir, r0) / denom);
                return Vector2{Mathf::Lerp(p0.x, p1.x, t), Mathf::Lerp(p0.y, p1.y, t)};
            };
            // Up to the corner the filled part is a triangle, so the end point is stored twice;
            // past it the corner stays and only the last point moves. In a square swept from the
            // bottom left, 0.75 is 67.5 degrees and ends at about (0.41, 1).
            if (std::abs(wanted) <= std::abs(toCorner)) {
                const Vector2 p = along(a, k, ra, rk, wanted);
                points[2] = p, points[3] = p;
            } else {
                points[3] = along(k, b, rk, rb, wanted);
            }
        }
        for (const Vector2& p : points) {
            auto [position, texcoord] = lerp(p.x, p.y);
            g.verts.push_back(position), g.uvs.push_back(texcoord), g.cols.push_back(color);
        }
    };
    const float amount = _fillAmount;
    if (_fillDirection == FillDirection::Radial90) {
        // About the bottom left corner, from the right edge up to the top.
        if (!_invert)
            cell({0, 0}, {1, 0}, {1, 1}, {0, 1}, amount);
        else
            cell({0, 0}, {0, 1}, {1, 1}, {1, 0}, amount);
        return;
    }
    if (_fillDirection == FillDirection::Radial180) {
        // About the bottom middle, from the left over the top to the right.
        const float first = std::min(amount * 2, 1.0f), second = std::max(amount * 2 - 1, 0.0f);
        if (!_invert) {
            cell({0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}, first);
            cell({0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}, second);
        } else {
            cell({0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}, first);
            cell({0.5f, 0}, {0.5f, 1}, {0, 1}, {0, 0}, second);
        }
        return;
    }
    // Radial 360: from the top, clockwise, one quarter at a time.
    const Vector2 centre{0.5f, 0.5f};
    const Vector2 clockwise[4][3] = {{{0.5f, 1}, {1, 1}, {1, 0.5f}},
                                     {{1, 0.5f}, {1, 0}, {0.5f, 0}},
                                     {{0.5f, 0}, {0, 0}, {0, 0.5f}},
                                     {{0, 0.5f}, {0, 1}, {0.5f, 1}}};
    const Vector2 counter[4][3] = {{{0.5f, 1}, {0, 1}, {0, 0.5f}},
                                   {{0, 0.5f}, {0, 0}, {0.5f, 0}},
                                   {{0.5f, 0}, {1, 0}, {1, 0.5f}},
                                   {{1, 0.5f}, {1, 1}, {0.5f, 1}}};
    const auto& quarters = _invert ? counter : clockwise;
    for (int quarter = 0; quarter < 4; ++quarter) {
        // At 0.6 the quarters get 1, 1, 0.4 and 0, and a share of 0 adds no vertices.
        const float share = Mathf::Clamp01(amount * 4 - float(quarter));
        cell(centre, quarters[quarter][0], quarters[quarter][1], quarters[quarter][2], share);
    }
}
