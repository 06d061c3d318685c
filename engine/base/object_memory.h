#pragma once

#include <cstddef>

namespace Engine::Detail {

/// For a counted class with an `operator new` of its own: notes the `size` bytes at `memory` as
/// `RefCounted::operator new` does, so that the object made there frees itself on its last release.
void NoteHeapAllocation(const void* memory, std::size_t size) noexcept;
/// Forgets memory noted above whose object's constructor threw before it could claim it.
void ForgetHeapAllocation(const void* memory) noexcept;

}  // namespace Engine::Detail
