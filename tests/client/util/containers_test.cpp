/*
 * Pins down the edge cases of the small containers: a ring queue, a tree with a fixed number of
 * child slots per node, a list with a key index, listener lists that change while they run, and
 * dictionaries loaded from parallel key and value lists. The queue and the tree print to stdout,
 * so their tests capture it around the calls. Some calls refuse input with false, null or a
 * default value and others throw, and the tests fix which does which.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/util/containers/indexed_set.h"
#include "client/util/containers/listener_list.h"
#include "client/util/containers/ml_tree.h"
#include "client/util/containers/seq_queue.h"
#include "client/util/containers/serializable_dictionaries.h"
#include "tests/support/log_capture.h"

namespace {

using GameFrameWork::CSeqQueue;

// With three slots the first filling stores 1, 2 and 3 and refuses 4. After the first DeQueue two
// items are left, yet IsFull is already true: from then on one slot stays free, so the queue holds
// at most two until Clear.
TEST(SeqQueue, FirstFillingUsesEverySlotThenOneStaysFree) {
    CSeqQueue<int> queue(3);
    testing::internal::CaptureStdout();
    for (int i = 1; i <= 4; ++i) queue.EnQueue(i);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue is Full !\n");
    EXPECT_EQ(queue.GetLength(), 3);
    EXPECT_TRUE(queue.IsFull());

    EXPECT_EQ(queue.DeQueue(), 1);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(queue.GetLength(), 2);
    // Across the wrap from the last slot to slot 0.
    EXPECT_EQ(queue.DeQueue(), 2);
    // One item is left, so there is room again. 5 goes in behind 3, although its slot lies before
    // that of 3.
    queue.EnQueue(5);
    EXPECT_EQ(queue.DeQueue(), 3);
    EXPECT_EQ(queue.GetFront(), 5);
    EXPECT_EQ(queue.DeQueue(), 5);

    testing::internal::CaptureStdout();
    // An empty queue answers 0, the default for int, so only the printed line tells this apart
    // from a stored 0.
    EXPECT_EQ(queue.DeQueue(), 0);
    EXPECT_EQ(queue.GetFront(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue is Empty !\nQueue is Empty !\n");

    // Clear brings back the first filling, in which all three slots can be used.
    queue.Clear();
    for (int i = 1; i <= 3; ++i) queue.EnQueue(i);
    EXPECT_EQ(queue.GetLength(), 3);
    EXPECT_EQ(queue[0], 1);  // The slot itself.
    EXPECT_THROW(queue[3], Engine::Error);
    EXPECT_THROW(queue[-1], Engine::Error);
}

// With one slot, the queue is both empty and full once its first item has left, because the slot
// that must stay free is the only one. A queue without slots is in that state from the start. Only
// a negative capacity throws.
TEST(SeqQueue, EmptyCapacitiesRefuseWithoutCrashing) {
    CSeqQueue<int> single(1);
    single.EnQueue(7);
    EXPECT_EQ(single.DeQueue(), 7);
    EXPECT_TRUE(single.IsEmpty());
    EXPECT_TRUE(single.IsFull());

    CSeqQueue<int> none(0);
    CSeqQueue<int> unsized;
    for (CSeqQueue<int>* queue : {&none, &unsized}) {
        testing::internal::CaptureStdout();
        queue->EnQueue(1);
        EXPECT_EQ(queue->DeQueue(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Queue is Full !\nQueue is Empty !\n");
        EXPECT_EQ(queue->GetLength(), 0);
        EXPECT_TRUE(queue->IsFull());
    }
    EXPECT_THROW(CSeqQueue<int>(-1), Engine::Error);
}

using Node = GameFrameWork::MLNode<int>;
using Tree = GameFrameWork::MLTree<int>;
// Makes a fresh node with the given number of child slots. The tree finds nodes by value, so N(1)
// also serves as a search key for the stored node with value 1.
Engine::Ref<Node> N(int value, int slots = 3) { return Engine::Ref<Node>(new Node(slots, value)); }

// The tree built here has 1 at the root, 2 in its slot 0, and the chain 3, 4, 5 hanging from its
// slot 2.
TEST(MLTree, SearchesByValueAndMeasuresTheFirstPath) {
    auto root = N(1);
    Tree tree;
    EXPECT_TRUE(tree.Insert(N(2), root, 0));  // An empty tree takes `t` as its root first.
    EXPECT_EQ(tree.Root(), root);
    auto chain = N(3);
    EXPECT_TRUE(tree.Insert(chain, N(1), 2));
    EXPECT_TRUE(tree.Insert(N(4), N(3), 0));
    EXPECT_TRUE(tree.Insert(N(5), N(4), 0));
    // Slots run from 0 to 2, so slot 3 is refused, as is a parent value that the tree does not
    // hold. Both return false, while Child with a negative slot throws.
    EXPECT_FALSE(tree.Insert(N(9), N(1), 3));
    EXPECT_FALSE(tree.Insert(N(9), N(42), 0));

    EXPECT_EQ(tree.Parent(N(1)), nullptr);
    EXPECT_EQ(tree.Parent(N(5))->Data(), 4);
    EXPECT_EQ(tree.RightSibling(N(2)), nullptr);  // Slot 1 is empty.
    EXPECT_EQ(tree.RightSibling(N(3)), nullptr);  // The last slot.
    EXPECT_EQ(tree.GetDepth(root), 1);            // Slot 0 holds a leaf; the deeper chain is not followed.
    // Depth counts steps, not nodes: from 3 through 4 to 5 is 2.
    EXPECT_EQ(tree.GetDepth(chain), 2);
    EXPECT_THROW(tree.Child(root, -1), Engine::Error);

    // Delete empties a slot of the parent it finds and returns the subtree that hung there, the
    // same object that was inserted. An empty slot and an unknown parent both give null.
    auto detached = tree.Delete(N(1), 2);
    EXPECT_EQ(detached, chain);
    EXPECT_EQ(tree.Delete(N(1), 2), nullptr);
    EXPECT_EQ(tree.Delete(N(42), 0), nullptr);
}

// Sixty children under one root mean that a walk by levels has sixty nodes waiting at once. A
// queue too small for them would drop some, so the test looks for the last child, the node below
// it and the absence of the queue's full message.
TEST(MLTree, WideTreesAreSearchedAndWalkedWhole) {
    auto root = N(0, 60);
    Tree tree(root);
    // Child i sits in slot i - 1, so 60 takes the last slot. Its own single slot then takes 1000.
    for (int i = 1; i <= 60; ++i) tree.Insert(N(i, 1), root, i - 1);
    tree.Insert(N(1000, 1), N(60), 0);
    EXPECT_EQ(tree.Parent(N(60)), root);
    ASSERT_NE(tree.Parent(N(1000)), nullptr);
    EXPECT_EQ(tree.Parent(N(1000))->Data(), 60);

    testing::internal::CaptureStdout();
    tree.Traverse(2);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("Queue is Full"), std::string::npos);
    EXPECT_NE(printed.find("1000 \n"), std::string::npos);
}

// Type 0 prints a node before its children, type 1 after them, and type 2 goes level by level
// between a start and an end line. With only two levels, 0 and 2 give the same order.
TEST(MLTree, TraversalOrders) {
    auto root = N(1, 2);
    Tree tree(root);
    tree.Insert(N(2), root, 0);
    tree.Insert(N(3), root, 1);
    const auto printed = [&](int type) {
        testing::internal::CaptureStdout();
        tree.Traverse(type);
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(printed(0), "1 \n2 \n3 \n");
    EXPECT_EQ(printed(1), "2 \n3 \n1 \n");
    EXPECT_EQ(printed(2), "遍历开始：\n1 \n2 \n3 \n遍历结束！\n");
    testing::internal::CaptureStdout();
    // A null root prints the start line and a notice that there are no nodes; no end line follows.
    Tree::LevelOrder(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "遍历开始：\n没有结点！\n");
}

// The set indexes by UniqueID. payload is not part of the key, so it shows which of two items with
// equal keys was kept.
struct Item {
    std::string key;
    int payload = 0;
    std::string UniqueID() const { return key; }
};

TEST(IndexedSet, RemovalMovesTheLastAndDuplicatesLeaveTheSetWhole) {
    DataStructure::IndexedSet<std::string, Item> set;
    set.Add({"a", 1});
    set.Add({"b", 2});
    set.Add({"c", 3});
    // The refused item must not stay in List, or positions and keys would no longer agree.
    EXPECT_THROW(set.Add({"a", 9}), Engine::Error);
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.List.size(), 3u);

    // The last item fills the gap instead of the rest moving up: a, b, c becomes c, b, and the
    // index entry of c changes from 2 to 0. The order of List is therefore not the order of
    // adding.
    set.RemoveAt(0);
    EXPECT_EQ(set.List[0].key, "c");
    EXPECT_EQ(set.List[1].key, "b");
    EXPECT_EQ(set.Index().at("c"), 0);
    EXPECT_THROW(set.RemoveAt(2), Engine::Error);
    EXPECT_FALSE(set.Remove(std::string("zz")));

    // AddUnique keeps the held item with payload 2, while ReplaceOrAdd overwrites it at the same
    // position and appends only when the key is new.
    EXPECT_FALSE(set.AddUnique({"b", 7}));
    EXPECT_EQ(set["b"].payload, 2);
    set.ReplaceOrAdd({"b", 8});
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.List[1].payload, 8);
    set.ReplaceOrAdd({"d", 4});
    EXPECT_EQ(set.List.back().key, "d");

    Item found;
    EXPECT_FALSE(set.TryGetValue("zz", found));
    EXPECT_EQ(found.key, "");
    EXPECT_THROW(set["zz"], Engine::Error);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.ContainsKey("c"));
}

// Invoke(5) runs first, which takes out itself and third and adds late. second runs next, then
// late in the same pass although it was added midway. These two remain, hence the count of 2.
TEST(ListenerList, ChangesDuringAPassSkipNothingAndRunNothingTwice) {
    GameTools::Utils::Action1List<int> list;
    std::vector<std::string> calls;
    // Declared before they are assigned because first refers to third, late and itself by
    // reference.
    Engine::Delegate<void(int)> first, second, third, late;
    first = [&](int) {
        calls.push_back("first");
        list.Remove(first);  // The running listener removes itself.
        list.Remove(third);  // And one that has not run yet.
        list.Add(late);
        list.Invoke(99);  // Dropped: a pass is running.
    };
    second = [&](int p) { calls.push_back("second" + std::to_string(p)); };
    third = [&](int) { calls.push_back("third"); };
    late = [&](int) {
        calls.push_back("late");
        throw Engine::Error("late fails");
    };
    EXPECT_TRUE(list.Add(first));
    EXPECT_TRUE(list.Add(second));
    EXPECT_TRUE(list.Add(third));
    EXPECT_FALSE(list.Add(second));
    EXPECT_FALSE(list.Add(nullptr));

    LogCapture log;
    list.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second5", "late"}));
    // The dropped Invoke(99) must not overwrite the parameter while the outer pass still has
    // listeners to call.
    EXPECT_EQ(list.param, 5);
    // The error thrown by late ends up in the log and does not leave Invoke.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(list.Count(), 2);

    // Clearing inside a pass ends it once the running listener returns.
    GameTools::Utils::ActionList clearing;
    int after = 0;
    Engine::Delegate<void()> clear = [&] { clearing.Clear(); };
    Engine::Delegate<void()> counted = [&] { ++after; };
    clearing.Add(clear);
    clearing.Add(counted);
    clearing.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clearing.Count(), 0);

    // The only listener removing itself ends the pass.
    GameTools::Utils::ActionList alone;
    Engine::Delegate<void()> self;
    int runs = 0;
    self = [&] {
        ++runs;
        alone.Remove(self);
    };
    alone.Add(self);
    alone.Invoke();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(alone.Count(), 0);
}

// The first of two equal keys wins on load: a is 1, and the second a is set aside without its
// value 3. Saving appends that key again with the default, which gives the values 1, 2, 0.
TEST(SerializableDictionary, LoadSetsAsideRepeatedKeysAndSavesThemBack) {
    GameFrameWork::DictionaryKStringVFloat floats;
    floats.keys() = {"a", "b", "a"};
    floats.values() = {1, 2, 3};
    floats.OnAfterDeserialize();
    EXPECT_EQ(floats.Count(), 2);
    EXPECT_EQ(floats["a"], 1);
    floats.OnBeforeSerialize();
    EXPECT_EQ(floats.keys(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(floats.values(), (std::vector<float>{1, 2, 0}));
    floats.OnBeforeSerialize();  // Set-aside keys come back in every save.
    EXPECT_EQ(floats.keys().size(), 3u);
    // Clear empties the entries but not the set-aside keys, so the next save still writes one a.
    floats.Clear();
    floats.OnBeforeSerialize();
    EXPECT_EQ(floats.keys(), (std::vector<std::string>{"a"}));

    GameFrameWork::DictionaryKStringVString texts;
    // Keys beyond the end of the value list get the default, here an empty string.
    texts.keys() = {"a", "b", "c"};
    texts.values() = {"x"};
    texts.OnAfterDeserialize();
    EXPECT_EQ(texts["c"], "");

    GameFrameWork::DictionaryKIntVString ints;
    // 0 is an ordinary key even though it is the default int; only its second appearance is set
    // aside.
    ints.keys() = {0, 5, 0};
    ints.values() = {"p", "q", "r"};
    ints.OnAfterDeserialize();
    EXPECT_EQ(ints.Count(), 2);
    EXPECT_EQ(ints.tempKeys(), (std::vector<int>{0}));

    EXPECT_THROW(ints.Add(5, "again"), Engine::Error);
    EXPECT_EQ(ints[5], "q");
    ints.Set(5, "replaced");
    EXPECT_EQ(ints[5], "replaced");
    // A failed lookup overwrites the variable, so the earlier text does not survive.
    std::string value = "stale";
    EXPECT_FALSE(ints.TryGetValue(9, value));
    EXPECT_EQ(value, "");
    // Removing by pair needs the value to match too. 5 is held with "replaced", so it stays.
    EXPECT_FALSE(ints.Remove({5, "other"}));
    EXPECT_TRUE(ints.ContainsKey(5));
    EXPECT_THROW(ints[9], Engine::Error);

    // Two entries from position 2 on would need four places and there are three; from position 1
    // on they just fit.
    std::vector<std::pair<int, std::string>> copy(3);
    EXPECT_THROW(ints.CopyTo(copy, 2), Engine::Error);
    ints.CopyTo(copy, 1);
    EXPECT_EQ(copy[1].first, 0);
}

}  // namespace
