#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Engine {

/// A text or binary file from a bundle, kept as its bytes.
class TextAsset final : public Object {
public:
    TextAsset(std::string name, Bytes bytes) : _name(std::move(name)), _bytes(std::move(bytes)) {}

    /// The file name without its extension.
    const std::string& name() const { return _name; }
    /// The bytes read as UTF-8 text.
    std::string_view text() const { return AsText(_bytes); }
    const Bytes& bytes() const { return _bytes; }

protected:
    void OnDestroyed() override { Bytes().swap(_bytes); }

private:
    std::string _name;
    Bytes _bytes;
};

}  // namespace Engine
