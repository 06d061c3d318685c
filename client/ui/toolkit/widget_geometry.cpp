/*
 * Keeps a widget's vertex lists, claimed from pools at the first fill, beside a copy of the
 * positions in panel space. The order is Prepare, fill, ApplyTransform, WriteToBuffers.
 */
#include "client/ui/toolkit/widget_geometry.h"

#include "client/util/pools/array_pool.h"

using namespace Engine;

void WidgetGeometry::Prepare(int capacity) {
    // Later fills reuse the claimed lists, and `capacity` no longer matters.
    if (_claimed) {
        verts.clear(), uvs.clear(), cols.clear();
        return;
    }
    _claimed = true;
    // An unknown count of -1, like 0, asks the pool for 4.
    const int wanted = capacity > 0 ? capacity : 4;
    verts = WidgetExtNS::GeometryDataPool<Vector3>::Claim(wanted);
    uvs = WidgetExtNS::GeometryDataPool<Vector2>::Claim(wanted);
    cols = WidgetExtNS::GeometryDataPool<Color>::Claim(wanted);
    if (capacity > 0)
        verts.reserve(std::size_t(capacity)), uvs.reserve(std::size_t(capacity)), cols.reserve(std::size_t(capacity));
}

void WidgetGeometry::Release() {
    if (_claimed) {
        WidgetExtNS::GeometryDataPool<Vector3>::Release(std::move(verts));
        WidgetExtNS::GeometryDataPool<Vector2>::Release(std::move(uvs));
        WidgetExtNS::GeometryDataPool<Color>::Release(std::move(cols));
        verts = {}, uvs = {}, cols = {};
        _claimed = false;
    }
    _panelVerts.clear();
}

// `verts` stay in local units, so this can run again with a new matrix without a refill.
void WidgetGeometry::ApplyTransform(const Matrix4x4& widgetToPanel) {
    _panelVerts.resize(verts.size());
    for (std::size_t index = 0; index < verts.size(); ++index)
        _panelVerts[index] = widgetToPanel.MultiplyPoint3x4(verts[index]);
}

void WidgetGeometry::WriteToBuffers(std::vector<Vector3>& v, std::vector<Vector2>& u, std::vector<Color>& c) const {
    // Positions come from the last ApplyTransform, which must follow the last fill for the three
    // lists to match in length.
    v.insert(v.end(), _panelVerts.begin(), _panelVerts.end());
    u.insert(u.end(), uvs.begin(), uvs.end());
    c.insert(c.end(), cols.begin(), cols.end());
}
