/*
 * Checks how Value compares, converts and stores its contents, and how Ref, Handle and Object deal
 * with lifetime. The Value tests use fake type addresses, so no registry is needed. The lifetime
 * tests use a small Object that counts its cleanups and its destructor calls, which tells being
 * marked destroyed apart from being freed.
 */
#include "engine/base/value.h"

#include <gmock/gmock.h>

#include <array>

#include "engine/base/error.h"

namespace Engine {
namespace {

struct Small {
    float x, y, z;
    bool operator==(const Small&) const = default;
};
// At 64 bytes, against 12 for Small, this one is too big to be held in place, so copies of its
// Value share one block.
struct Large {
    std::array<float, 16> cells;
    bool operator==(const Large&) const = default;
};

// A stand-in for registered types: a Value only compares their addresses.
const Type& FakeType(int which) {
    // Two static bytes give two distinct addresses that stay valid for the whole run. The index
    // must be 0 or 1, and the resulting reference must not be read through, as no Type lives
    // there.
    static const std::array<char, 2> storage{};
    return *reinterpret_cast<const Type*>(&storage[which]);
}

TEST(Value, KeepsKindsApartAndConvertsNumbersOnlyWhenExact) {
    EXPECT_NE(Value(5), Value(std::int64_t{5}));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    EXPECT_NE(Value("a"), Value(ToBytes("a")));
    EXPECT_EQ(Value(ToBytes("a")).kind(), ValueKind::Bytes);
    EXPECT_TRUE(Value().IsNone());
    EXPECT_TRUE(Value(static_cast<Object*>(nullptr)).IsNone());

    EXPECT_EQ(Value(std::int64_t{7}).AsInt32(), 7);
    EXPECT_EQ(Value(3.0).AsInt64(), 3);
    EXPECT_THROW(Value(3.5).AsInt64(), Error);
    // 2^40 is far above the int32 limit of 2147483647, and 9.3e18 below is just above the int64
    // limit of about 9.22e18. Both must throw instead of wrapping.
    EXPECT_THROW(Value(std::int64_t{1} << 40).AsInt32(), Error);
    EXPECT_THROW(Value(9.3e18).AsInt64(), Error);
    EXPECT_THROW(Value("5").AsInt32(), Error);
    EXPECT_DOUBLE_EQ(Value(2).AsDouble(), 2.0);
    EXPECT_THAT([] { Value(true).AsText(); }, testing::ThrowsMessage<Error>("expected text, got boolean"));
}

TEST(Value, HoldsSmallStructsInPlaceAndSharesLargeOnes) {
    const Value small = Value::Struct(FakeType(0), Small{1, 2, 3});
    const Value copy = small;
    EXPECT_EQ(copy.AsStruct<Small>(), (Small{1, 2, 3}));
    EXPECT_NE(copy.StructData(), small.StructData());
    EXPECT_EQ(small, copy);
    EXPECT_EQ(small.type(), &FakeType(0));
    EXPECT_NE(small, Value::Struct(FakeType(1), Small{1, 2, 3}));

    Large large{};
    large.cells[15] = 9;
    const Value boxed = Value::Struct(FakeType(0), large);
    const Value shared = boxed;
    EXPECT_EQ(shared.StructData(), boxed.StructData());
    EXPECT_EQ(shared.AsStruct<Large>().cells[15], 9);
    EXPECT_EQ(boxed, Value::Struct(FakeType(0), large));
    EXPECT_EQ(boxed.Hash(), shared.Hash());
}

TEST(Value, EnumsAreNumbersOfTheirType) {
    const Value item = Value::Enum(FakeType(0), 2);
    EXPECT_EQ(item.kind(), ValueKind::Enum);
    EXPECT_EQ(item.AsEnum(), 2);
    EXPECT_EQ(Value(2).AsEnum(), 2);
    EXPECT_NE(item, Value::Enum(FakeType(1), 2));
}

// The counter behind the pointer must outlive the object, since the destructor writes to it.
// Copying a Thing copies the pointer as well.
class Thing : public Object {
public:
    explicit Thing(int* freed = nullptr) : _freed(freed) {}
    ~Thing() override {
        if (_freed) ++*_freed;
    }
    int cleanups = 0;

private:
    void OnDestroyed() override { ++cleanups; }
    int* _freed;
};

TEST(Handle, ReadsNullOnceItsObjectIsDestroyedOrFreed) {
    int freed = 0;
    Ref<Thing> thing = MakeRef<Thing>(&freed);
    const Handle<Thing> handle(thing);
    const Handle<Thing> second = handle;
    EXPECT_EQ(handle.get(), thing.get());

    thing->MarkDestroyed();
    // The second call must not run OnDestroyed again, so the cleanup count stays at 1.
    thing->MarkDestroyed();
    EXPECT_EQ(thing->cleanups, 1);
    EXPECT_TRUE(thing->destroyed());
    EXPECT_FALSE(handle);
    EXPECT_THAT([&] { (void)handle->cleanups; }, testing::ThrowsMessage<Error>(testing::HasSubstr("destroyed")));
    // A handle made from an object that is already destroyed is null from the start, even though
    // the Ref still keeps its memory.
    EXPECT_EQ(Handle<Thing>(thing).get(), nullptr);

    Ref<Thing> other = MakeRef<Thing>(&freed);
    const Handle<Thing> toOther(other);
    // Dropping the last Ref frees the object without MarkDestroyed. The first Thing is destroyed
    // but still held, so the count is 1 here and reaches 2 only when its own Ref goes.
    other = nullptr;
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(toOther);
    thing = nullptr;
    EXPECT_EQ(freed, 2);
    EXPECT_FALSE(second);
    EXPECT_THAT([] { (void)Handle<Thing>()->cleanups; }, testing::ThrowsMessage<Error>(testing::HasSubstr("not set")));
}

TEST(Object, IdsAreUniqueAndCopiesGetTheirOwn) {
    const Ref<Thing> a = MakeRef<Thing>();
    // This goes through the copy constructor. The copy must not take over the ID or the reference
    // count of its source.
    const Ref<Thing> b = MakeRef<Thing>(*a);
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_EQ(b->refCount(), 1);
    EXPECT_THROW(a->GetType(), Error);
}

}  // namespace
}  // namespace Engine
