#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/object.h"

namespace GameFrameWork {

/// A node of a multi-way tree: one value and a fixed number of child slots, any of which may be empty.
template <class T>
class MLNode final : public Engine::RefCounted {
public:
    explicit MLNode(std::int32_t max, T data = T{}) : _data(std::move(data)) {
        if (max < 0) throw Engine::Error("a tree node cannot have {} child slots", max);
        _childs.resize(static_cast<std::size_t>(max));
    }

    const T& Data() const { return _data; }
    void SetData(T data) { _data = std::move(data); }
    std::vector<Engine::Ref<MLNode>>& Childs() { return _childs; }
    const std::vector<Engine::Ref<MLNode>>& Childs() const { return _childs; }
    std::int32_t SlotCount() const { return static_cast<std::int32_t>(_childs.size()); }

private:
    T _data;
    std::vector<Engine::Ref<MLNode>> _childs;
};

/// The operations of a rooted tree whose nodes are `Node`.
template <class Node>
class ITree {
public:
    virtual ~ITree() = default;
    virtual Node Root() const = 0;
    virtual Node Parent(const Node& t) const = 0;
    virtual Node Child(const Node& t, std::int32_t i) const = 0;
    virtual Node RightSibling(const Node& t) const = 0;
    virtual bool Insert(const Node& s, const Node& t, std::int32_t i) = 0;
    virtual Node Delete(const Node& t, std::int32_t i) = 0;
    virtual void Traverse(std::int32_t traverseType) const = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::int32_t GetDepth(const Node& t) const = 0;
};

/// A rooted multi-way tree. Nodes are found by value: `Parent`, `RightSibling`, `Insert` and `Delete` look for the
/// first node, breadth first from the root, whose value equals the given node's. The searches and the level-order
/// walk keep every waiting node, however wide the tree.
template <class T>
class MLTree final : public ITree<Engine::Ref<MLNode<T>>> {
public:
    using NodeRef = Engine::Ref<MLNode<T>>;

    MLTree() = default;
    explicit MLTree(NodeRef node) : _head(std::move(node)) {}

    const NodeRef& Head() const { return _head; }
    void SetHead(NodeRef head) { _head = std::move(head); }

    NodeRef Root() const override { return _head; }
    bool IsEmpty() const override { return !_head; }
    void Clear() override { _head = nullptr; }

    NodeRef Parent(const NodeRef& t) const override {
        if (!t || !_head || _head->Data() == t->Data()) return nullptr;
        std::deque<MLNode<T>*> waiting{_head.get()};
        while (!waiting.empty()) {
            MLNode<T>* node = waiting.front();
            waiting.pop_front();
            for (const NodeRef& child : node->Childs()) {
                if (!child) continue;
                if (child->Data() == t->Data()) return NodeRef(node);
                waiting.push_back(child.get());
            }
        }
        return nullptr;
    }

    /// Slot `i` of `t` itself; none for a slot past the last.
    NodeRef Child(const NodeRef& t, std::int32_t i) const override {
        if (!t) return nullptr;
        CheckNotNegative(i);
        if (i >= t->SlotCount()) return nullptr;
        return t->Childs()[static_cast<std::size_t>(i)];
    }

    /// The node in the slot right after `t`'s, or none when that slot is empty.
    NodeRef RightSibling(const NodeRef& t) const override {
        NodeRef parent = Parent(t);
        if (!parent) return nullptr;
        return Child(parent, FindRank(*parent, *t) + 1);
    }

    /// Puts `s` into slot `i` of the node holding `t`'s value, replacing what was there. On an empty tree `t` first
    /// becomes the root.
    bool Insert(const NodeRef& s, const NodeRef& t, std::int32_t i) override {
        if (!t) throw Engine::Error("cannot insert below a missing node");
        CheckNotNegative(i);
        if (!_head) _head = t;
        NodeRef node = FindNode(t);
        if (!node || i >= node->SlotCount()) return false;
        node->Childs()[static_cast<std::size_t>(i)] = s;
        return true;
    }

    /// Empties slot `i` of the node holding `t`'s value and gives back the detached subtree.
    NodeRef Delete(const NodeRef& t, std::int32_t i) override {
        CheckNotNegative(i);
        if (!_head) return nullptr;
        if (!t) throw Engine::Error("cannot delete below a missing node");
        NodeRef node = FindNode(t);
        if (!node || i >= node->SlotCount()) return nullptr;
        return std::exchange(node->Childs()[static_cast<std::size_t>(i)], nullptr);
    }

    /// The length of the path that follows each node's first occupied slot; not the tree's height.
    std::int32_t GetDepth(const NodeRef& t) const override {
        std::int32_t depth = 0;
        const MLNode<T>* node = t.get();
        while (node) {
            const MLNode<T>* next = nullptr;
            for (const NodeRef& child : node->Childs()) {
                if (child) {
                    next = child.get();
                    break;
                }
            }
            if (!next) break;
            node = next;
            ++depth;
        }
        return depth;
    }

    /// 0 prints the values in preorder, 1 in postorder, anything else by level; one line per node.
    void Traverse(std::int32_t traverseType) const override {
        if (traverseType == 0)
            preorder(_head);
        else if (traverseType == 1)
            postorder(_head);
        else
            LevelOrder(_head);
    }

    static void preorder(const NodeRef& root) {
        if (!root) return;
        PrintNode(*root);
        for (const NodeRef& child : root->Childs()) preorder(child);
    }
    static void postorder(const NodeRef& root) {
        if (!root) return;
        for (const NodeRef& child : root->Childs()) postorder(child);
        PrintNode(*root);
    }
    static void LevelOrder(const NodeRef& root) {
        fmt::print("遍历开始：\n");
        if (!root) {
            fmt::print("没有结点！\n");
            return;
        }
        std::deque<const MLNode<T>*> waiting{root.get()};
        while (!waiting.empty()) {
            const MLNode<T>* node = waiting.front();
            waiting.pop_front();
            PrintNode(*node);
            for (const NodeRef& child : node->Childs())
                if (child) waiting.push_back(child.get());
        }
        fmt::print("遍历结束！\n");
    }

private:
    static void PrintNode(const MLNode<T>& node) {
        fmt::print("{} \n", node.Data());
        std::fflush(stdout);
    }
    static void CheckNotNegative(std::int32_t i) {
        if (i < 0) throw Engine::Error("child slot {} is out of range", i);
    }

    NodeRef FindNode(const NodeRef& t) const {
        if (!_head) return nullptr;
        if (_head->Data() == t->Data()) return _head;
        NodeRef parent = Parent(t);
        if (!parent) return nullptr;
        for (const NodeRef& child : parent->Childs())
            if (child && child->Data() == t->Data()) return child;
        return nullptr;
    }

    static std::int32_t FindRank(const MLNode<T>& parent, const MLNode<T>& t) {
        for (std::int32_t i = 0; i < parent.SlotCount(); ++i) {
            const NodeRef& child = parent.Childs()[static_cast<std::size_t>(i)];
            if (child && child->Data() == t.Data()) return i;
        }
        return -1;
    }

    NodeRef _head;
};

}  // namespace GameFrameWork
