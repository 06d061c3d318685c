#pragma once

#include <span>

#include "engine/base/value.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

/// The values of one sent event, as handlers see them. C++ handlers read them in place; a script handler gets them
/// as one array, made on first use and shared by every script handler of that send. An event may also carry no
/// array at all (`present()` false), which scripts see as nil.
class EventArgs {
public:
    /// No array.
    EventArgs() = default;
    /// An array of `values`; an empty span is an empty array.
    explicit EventArgs(std::span<const Engine::Value> values) : _values(values), _present(true) {}
    /// An empty array, what an event without values carries.
    static EventArgs Empty() { return EventArgs(std::span<const Engine::Value>()); }

    bool present() const { return _present; }
    std::size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }
    const Engine::Value& operator[](std::size_t index) const { return _values[index]; }
    std::span<const Engine::Value> values() const { return _values; }
    auto begin() const { return _values.begin(); }
    auto end() const { return _values.end(); }

    /// The array scripts see: the same list for every call on this object; none without an array.
    Engine::Value AsList() const;

private:
    std::span<const Engine::Value> _values;
    bool _present = false;
    mutable Engine::Ref<Engine::ArrayList> _list;
};

}  // namespace GameFrameWork

/// Script handlers receive the array as a list, and a list (or a Lua sequence) given back is read as the values.
template <>
struct Engine::Convert<GameFrameWork::EventArgs> {
    static const std::type_info& Key() { return typeid(Engine::ArrayList); }
    static Engine::Value To(const GameFrameWork::EventArgs& args) { return args.AsList(); }
};
