// The scripts' JSON tree: its lenient text reader and its binary form. What one reads must write out and read back
// as the same tree.
#include "client/lua/json/json_node.h"
#include "engine/base/error.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using GameFrameWork::JSONNode;

void RoundTrip(const JSONNode& node) {
    const std::string text = node.ToString();
    Engine::Bytes binary;
    node.SerializeBinary(binary);
    const Engine::Ref<JSONNode> fromBinary = JSONNode::DeserializeBinary(binary);
    if (!fromBinary || fromBinary->ToString() != text) __builtin_trap();  // The binary form lost something.
    node.Clone();
}

}  // namespace

FUZZ_TARGET(json) {
    if (input.empty()) return;
    const bool binary = input[0] & 1;
    input = input.subspan(1);
    Engine::Ref<JSONNode> node;
    try {
        node = binary ? JSONNode::DeserializeBinary(input) : JSONNode::Parse(Fuzz::Text(input));
    } catch (const std::exception&) {
        return;
    }
    if (!node) return;
    RoundTrip(*node);
    for (std::int32_t i = 0; i < node->Count(); ++i) {
        if (const JSONNode* element = node->At(i)) {
            element->AsLong();
            element->AsInt();
            element->AsBool();
            element->Value();
        }
    }
}
