// The choice among a method group's overloads, and the cache that remembers it for overloads on numbers.

#include <cstdint>

#include "engine/base/error.h"
#include "engine/script/binding_internal.h"

namespace Engine::Detail {

// Picks the overload for a call by scoring the group through `TryResolve`, and keeps the winner
// for groups that take plain numbers only. The kept choice sits in the slot `ChoiceSlot` gives for
// the group and argument shape, so a later call of that shape returns it unscored until another
// pair takes the slot.
bool TakesNumbersOnly(const MethodGroup& group) {
    for (const Method* method : group.overloads()) {
        for (const Parameter& parameter : method->parameters()) {
            if (parameter.out) continue;
            const PrimitiveTag tag = parameter.type->primitive();
            if (parameter.varargs || parameter.optional ||
                (tag != PrimitiveTag::Single && tag != PrimitiveTag::Double && tag != PrimitiveTag::Int32)) {
                return false;
            }
        }
    }
    return true;
}

const Method* ResolveOverload(const MethodGroup& group, std::span<const Value> args, const NumberShape& shape) {
    const std::uint32_t key = shape.key();
    OverloadChoice* slot = ChoiceSlot(group, shape);
    if (slot) {
        if (slot->group == &group && slot->key == key && slot->method) return slot->method;
        // The shape's key is not compared here, since a null method is a verdict on the whole
        // group.
        if (slot->group == &group && !slot->method) slot = nullptr;  // Known not to take numbers only.
    }
    std::string why;
    const Method* method = group.TryResolve(args, &why);
    if (!method) throw Error("{}", why);
    if (slot) {
        // Reached only after a successful resolve, so a failed call leaves the slot as it was.
        const bool numbersOnly = TakesNumbersOnly(group);
        const bool direct = numbersOnly && method->maxArguments() == static_cast<int>(args.size()) &&
                            method->resultCount() < LUA_MINSTACK;
        *slot = {&group, key, numbersOnly ? method : nullptr, direct ? method->directInvoker() : nullptr};
    }
    return method;
}

}  // namespace Engine::Detail
