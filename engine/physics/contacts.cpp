/*
 * Looks up the body and transform behind a ray hit or a contact at the time of asking. Only a
 * handle to the collider is kept, so the answers turn null once it is destroyed.
 */
#include "engine/physics/contacts.h"

#include "engine/base/error.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* hit = collider.get();
    return hit ? hit->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    const Collider* hit = collider.get();
    return hit ? hit->transform() : nullptr;
}

Collider* Collision::collider() const { return _collider.get(); }

Rigidbody* Collision::rigidbody() const {
    const Collider* other = _collider.get();
    return other ? other->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    const Collider* other = _collider.get();
    return other ? other->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    // Tested while still signed, since the cast below would turn -1 into a huge index.
    if (index < 0 || index >= contactCount())
        throw Error("contact {} of a collision with {} contacts", index, contactCount());
    return _contacts[static_cast<std::size_t>(index)];
}

}  // namespace Engine
