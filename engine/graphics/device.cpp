/*
 * Keeps one Device for the process, tied to a context by its serial. Get rebuilds it when the
 * serial differs, so a reference from Get must not be kept across a context change.
 */
#include "engine/graphics/device.h"

#include "engine/graphics/texture.h"

namespace Engine {
namespace {
std::unique_ptr<Device>& current() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

uint32_t Device::CurrentSerial() {
    Gpu::Context* context = Gpu::Context::Current();
    return context ? context->serial() : 0;
}

Device& Device::Get() {
    const uint32_t serial = Gpu::Context::Require().serial();
    std::unique_ptr<Device>& device = current();
    if (!device || device->serial != serial) {
        Release();
        device = std::make_unique<Device>();
        device->serial = serial;
        // Meshes without colours read white, as if every vertex had it.
        glVertexAttrib4f(GLuint(Gpu::VertexAttribute::Color), 1, 1, 1, 1);
    }
    return *device;
}

void Device::Release() {
    std::unique_ptr<Device>& device = current();
    if (!device) return;
    // Marked first, so that others still holding a reference can tell the texture is gone;
    // clearing the list drops only the device's own.
    for (Temporary& entry : device->temporaries) entry.texture->MarkDestroyed();
    device->temporaries.clear();
    device.reset();
}

Gpu::Blitter& Device::Blitter() {
    if (!blitter) blitter = std::make_unique<Gpu::Blitter>();
    return *blitter;
}

}  // namespace Engine
