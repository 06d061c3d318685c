/*
 * Exercises the reflection layer through sample types that describe themselves in a static
 * Reflect. The suite registers them once and seals the registry; the tests then construct, read,
 * write, call and clone objects by name, with Type as the entry point and Value carrying arguments
 * and results. Later tests cover the containers, delegates and events. Assertions depend on the
 * samples' names, default values and registration order, so an edit to a sample type can change
 * expected results far below it.
 */
#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "tests/support/log_capture.h"

namespace Engine {
namespace {

// Has no Object base, unlike Animal and Dog, and the registry reports its kind as Struct. The
// defaulted == is what lets EXPECT_EQ compare whole points.
struct Point {
    float x = 0, y = 0;
    static void Reflect(TypeBuilder<Point>& type) {
        type.Constructor<float, float>().Field("x", &Point::x).Field("y", &Point::y).Method("Scale", &Point::Scale);
    }
    void Scale(float by) {
        x *= by;
        y *= by;
    }
    friend bool operator==(const Point&, const Point&) = default;
};

// The numbers leave a gap on purpose of the lookups below: Angry is the second item but has the
// number 5, so confusing position with number would show up.
enum class Mood { Calm = 1, Angry = 5 };

class Animal : public Object {
public:
    static void Reflect(TypeBuilder<Animal>& type) {
        type.Base<Object>()
            .Field("name", &Animal::name)
            .Field("legs", &Animal::legs)
            .Property("loud", &Animal::loud, &Animal::SetLoud)
            .Method("Speak", &Animal::Speak);
    }
    std::string name = "animal";
    std::int32_t legs = 4;
    bool loud() const { return _loud; }
    void SetLoud(bool loud) { _loud = loud; }
    // Dog's Reflect does not list Speak. Calling the name on a Dog finds this inherited
    // registration, and the member pointer dispatches virtually, so the answer is "woof".
    virtual std::string Speak() const { return "..."; }

private:
    bool _loud = false;
};

class Dog final : public Animal {
public:
    // The order of these calls is visible in the tests: fields() lists the fields in this order,
    // and the error for a failed Fetch names its overloads in it. Defaults fill trailing
    // parameters, so Fetch("ball") becomes "ball x2". The Walk with three integers is registered
    // ahead of the one with a single integer, so the expected result for Walk(1) cannot come from
    // simply taking the first match.
    static void Reflect(TypeBuilder<Dog>& type) {
        type.Base<Animal>()
            .Constructor<>()
            .Constructor<std::string>()
            .Field("age", &Dog::age)
            .Field("mood", &Dog::mood)
            .Field("home", &Dog::home)
            .Field("toys", &Dog::toys)
            .Field("extra", &Dog::extra)
            .Private("_secret", &Dog::_secret)
            .ReadOnly("id", &Dog::id)
            .Method("Fetch", &Dog::FetchCount)
            .Method("Fetch", &Dog::FetchNamed, Defaults(2))
            .Method("Split", &Dog::Split)
            .Method("Sum", &Dog::Sum)
            .Method("Feel", &Dog::Feel)
            .Method("Bark", &Bark)
            .Method(
                "Walk", +[](Dog&, std::int32_t, std::int32_t, std::int32_t) { return 3; }, Defaults(0, 0))
            .Method(
                "Walk", +[](Dog&, std::int32_t) { return 1; })
            .Method(
                "Maybe", +[](Dog&, std::optional<std::int32_t> n) { return n ? *n : -1; })
            .Static("Create", &Dog::Create)
            .StaticField("count", &Dog::count)
            .Constant("MAX", 9);
    }
    Dog() = default;
    // The parameter hides the inherited member, hence this->. A derived class cannot name a base's
    // member in its initializer list, so the assignment sits in the body.
    explicit Dog(std::string name) { this->name = std::move(name); }
    std::string Speak() const override { return "woof"; }

    std::int64_t age = 0;
    Mood mood = Mood::Calm;
    Point home;
    // Each Dog makes its own list and table here, so a fresh object never starts with null
    // containers or shares them with another Dog.
    Ref<List<std::int32_t>> toys = MakeRef<List<std::int32_t>>();
    Ref<Hashtable> extra = MakeRef<Hashtable>();
    std::int32_t _secret = 7;
    std::int32_t id = 3;
    // One variable for the whole program: a value written by a test stays for the tests that run
    // after it.
    static inline std::int32_t count = 0;

    std::string FetchCount(std::int32_t times) { return fmt::format("int {}", times); }
    std::string FetchNamed(const std::string& what, std::int32_t times) { return fmt::format("{} x{}", what, times); }
    // Non-const reference parameters are outputs. The caller passes only text, and left and rest
    // follow the return value in the results: "abc" gives true, "a", 2.
    bool Split(const std::string& text, std::string& left, std::int32_t& rest) {
        left = text.substr(0, 1);
        rest = static_cast<std::int32_t>(text.size() - 1);
        return true;
    }
    // Collects all the arguments of the call, of mixed numeric types: 1, 2.5 and 3 give 6.5, and
    // no arguments give 0.0.
    double Sum(Varargs values) {
        double sum = 0;
        for (const Value& value : values) sum += value.AsDouble();
        return sum;
    }
    std::string Feel(Mood feeling) { return feeling == Mood::Angry ? "grr" : "ok"; }
    // A static function registered as a method: its first parameter receives the target object, so
    // a caller supplies only times.
    static std::string Bark(const Dog& dog, std::int32_t times) { return fmt::format("{} barks {}", dog.name, times); }
    static Ref<Dog> Create() { return MakeRef<Dog>("made"); }
};

class RegistryTest : public testing::Test {
protected:
    // googletest runs this once, before it builds the first fixture object, so the dog member
    // below can dereference TypeOf<Dog>(). Seal comes last, after every Add, Enum and Extend.
    static void SetUpTestSuite() {
        Registry& registry = Registry::instance();
        RegisterReflectTypes(registry);
        registry.Add<Point>("Test.Point");
        registry.Enum<Mood>("Test.Mood").Item("Calm", Mood::Calm).Item("Angry", Mood::Angry, "shouts");
        registry.Add<Animal>("Test.Animal");
        registry.Add<Dog>("Test.Zoo.Dog");
        // Adds a third Fetch overload without touching Dog. The lambda's first parameter is the
        // target, so callers see Fetch(Boolean), listed after the two that Dog registers itself.
        registry.Extend<Dog>([](TypeBuilder<Dog>& type) {
            type.Extension("Fetch", [](Dog& dog, bool loud) { return loud ? dog.name + "!" : dog.name; });
        });
        registry.Seal();
    }
    const Type& dog = *TypeOf<Dog>();
};

TEST_F(RegistryTest, NamesKindsAndTheTypeSlot) {
    EXPECT_EQ(dog.name(), "Dog");
    EXPECT_EQ(dog.fullName(), "Test.Zoo.Dog");
    EXPECT_EQ(dog.kind(), TypeKind::Class);
    EXPECT_EQ(TypeOf<Point>()->kind(), TypeKind::Struct);
    EXPECT_EQ(TypeOf<Mood>()->kind(), TypeKind::Enum);
    EXPECT_EQ(Registry::instance().Find("Test.Zoo.Dog"), &dog);
    EXPECT_EQ(Registry::instance().Find(typeid(Dog)), &dog);
    EXPECT_TRUE(dog.IsA(*TypeOf<Animal>()));
    EXPECT_TRUE(dog.IsA(*TypeOf<Object>()));
    // Both calls come after Seal. Repeating a known type under its own name returns the existing
    // Type, while a second name for a known type throws.
    EXPECT_EQ(&Registry::instance().Add<Dog>("Test.Zoo.Dog"), &dog);
    EXPECT_THROW(Registry::instance().Add<Animal>("Test.Other"), Error);
    // Made without MakeRef: the registry's finder knows it.
    Ref<Dog> plain(new Dog);
    EXPECT_EQ(&plain->GetType(), &dog);
    EXPECT_EQ(TypeOf<std::int32_t>()->name(), "Int32");
    EXPECT_EQ(TypeOf<float>()->name(), "Single");
}

TEST_F(RegistryTest, FieldsInDeclarationOrderOwnBeforeInherited) {
    std::vector<std::string> names;
    // Joins name and type so that one comparison checks order, names and types together. The
    // static field count is part of the list; the property loud and the constant MAX are not.
    for (const Field* field : dog.fields()) names.push_back(field->name() + ":" + field->type().name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"age:Int64", "mood:Mood", "home:Point", "toys:List", "extra:Hashtable",
                                        "_secret:Int32", "id:Int32", "count:Int32", "name:String", "legs:Int32"}));
    EXPECT_TRUE(dog.FindField("_secret")->isPrivate());
    EXPECT_TRUE(dog.FindField("count")->isStatic());
    EXPECT_FALSE(dog.FindField("id")->canWrite());
    EXPECT_EQ(dog.FindMember("loud")->isProperty(), true);
}

TEST_F(RegistryTest, GetAndSetByName) {
    Value self = dog.Construct(std::vector<Value>{Value("rex")});
    EXPECT_EQ(dog.Get(self, "name"), Value("rex"));
    // The number is beyond the 32-bit range, so a conversion that passed through a 32-bit integer
    // would lose it.
    dog.Set(self, "age", Value("12345678901"));  // 64-bit integers also come as text
    EXPECT_EQ(dog.Get(self, "age"), Value(std::int64_t{12345678901}));
    dog.Set(self, "mood", Value(5));  // an integer is accepted for an enum
    EXPECT_EQ(dog.Get(self, "mood"), Value::Enum(*TypeOf<Mood>(), 5));
    dog.Set(self, "loud", Value(true));
    EXPECT_EQ(dog.Get(self, "loud"), Value(true));
    // A double is accepted for an integer field when it is whole: 3.0 is stored as 3, while 2.5 is
    // among the rejected values below.
    dog.Set(self, "legs", Value(3.0));
    EXPECT_EQ(dog.Get(self, "legs"), Value(3));
    EXPECT_EQ(dog.Get(self, "MAX"), Value(9));

    // Each pair fails for a different reason: text for an integer, a fraction for an integer, a
    // number for text, a read-only field, and a name that does not exist.
    const std::vector<std::pair<std::string, Value>> bad = {
        {"legs", Value("four")}, {"legs", Value(2.5)}, {"name", Value(1)}, {"id", Value(1)}, {"nope", Value(1)}};
    for (const auto& [member, value] : bad) EXPECT_THROW(dog.Set(self, member, value), Error) << member;
    try {
        dog.Set(self, "legs", Value("four"));
    } catch (const Error& error) {
        // The message names Test.Animal, the type that declares legs, although the call went
        // through Dog's Type.
        EXPECT_STREQ(error.what(), "cannot set Test.Animal.legs: expected integer, got text");
    }

    Value point = TypeOf<Point>()->Construct(std::vector<Value>{Value(1), Value(2.5)});
    // Set changes the struct held inside this Value, not a temporary copy, so x goes from 1 to 4
    // and y keeps 2.5.
    TypeOf<Point>()->Set(point, "x", Value(4));
    EXPECT_EQ(point.AsStruct<Point>(), (Point{4, 2.5f}));
    // Reflect registers only the two-float constructor, yet constructing without arguments works
    // and gives the member defaults.
    EXPECT_EQ(TypeOf<Point>()->Construct().AsStruct<Point>(), (Point{0, 0}));
}

TEST_F(RegistryTest, OverloadsDefaultsOutParametersVarargsAndExtensions) {
    Value self(MakeRef<Dog>("rex"));
    // Results come back as a vector: the return value first, then any output parameters.
    auto call = [&](std::string_view name, std::vector<Value> args) { return dog.Call(self, name, args); };
    EXPECT_EQ(call("Fetch", {Value(3)}), std::vector<Value>{Value("int 3")});
    EXPECT_EQ(call("Fetch", {Value("ball")}), std::vector<Value>{Value("ball x2")});
    EXPECT_EQ(call("Fetch", {Value("ball"), Value(5)}), std::vector<Value>{Value("ball x5")});
    EXPECT_EQ(call("Fetch", {Value(true)}), std::vector<Value>{Value("rex!")});  // added from outside by Extend
    EXPECT_EQ(call("Split", {Value("abc")}), (std::vector<Value>{Value(true), Value("a"), Value(2)}));
    EXPECT_EQ(call("Sum", {Value(1), Value(2.5), Value(3)}), std::vector<Value>{Value(6.5)});
    EXPECT_EQ(call("Sum", {}), std::vector<Value>{Value(0.0)});
    EXPECT_EQ(call("Feel", {Value::Enum(*TypeOf<Mood>(), 5)}), std::vector<Value>{Value("grr")});
    EXPECT_EQ(call("Feel", {Value(1)}), std::vector<Value>{Value("ok")});
    EXPECT_EQ(call("Bark", {Value(2)}), std::vector<Value>{Value("rex barks 2")});
    EXPECT_EQ(call("Speak", {}), std::vector<Value>{Value("woof")});  // inherited, virtual
    // Equal scores: the overload that needs fewer defaults wins.
    EXPECT_EQ(call("Walk", {Value(1)}), std::vector<Value>{Value(1)});
    // Only the three-integer overload can take two arguments; one default fills the last
    // parameter. With a single argument it would need two defaults, so it loses to the overload
    // that needs none.
    EXPECT_EQ(call("Walk", {Value(1), Value(2)}), std::vector<Value>{Value(3)});
    // An empty Value becomes an empty optional, which the lambda turns into -1.
    EXPECT_EQ(call("Maybe", {Value()}), std::vector<Value>{Value(-1)});
    EXPECT_EQ(call("Maybe", {Value(4)}), std::vector<Value>{Value(4)});
    // A static method needs no target, so an empty Value stands in its place.
    const std::vector<Value> made = dog.Call(Value(), "Create", {});
    EXPECT_EQ(static_cast<Dog*>(made.at(0).AsObject())->name, "made");

    try {
        call("Fetch", {Value(2.5)});
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "no overload of Fetch for the arguments (double); candidates: Fetch(Int32), "
                     "Fetch(String, Int32 = default), Fetch(Boolean)");
    }
    EXPECT_THROW(call("Fetch", {}), Error);
    // The number 1 alone would be accepted as Calm, as shown above. The call fails because the
    // value is tagged with another type.
    EXPECT_THROW(call("Feel", {Value::Enum(*TypeOf<Point>(), 1)}), Error);
}

TEST_F(RegistryTest, StaticFieldsAndEnums) {
    // The field is static, so an empty Value serves as the target and the write lands in
    // Dog::count.
    dog.Set(*std::make_unique<Value>(), "count", Value(4));
    EXPECT_EQ(Dog::count, 4);
    const Type& mood = *TypeOf<Mood>();
    ASSERT_EQ(mood.enumItems().size(), 2u);
    // Looks up by number, not position: the list has only two items, and 5 finds Angry.
    EXPECT_EQ(mood.FindEnumItem(5)->name, "Angry");
    EXPECT_EQ(mood.FindEnumItem("Angry")->description, "shouts");
    EXPECT_EQ(ToValue(Mood::Angry), Value::Enum(mood, 5));
    EXPECT_EQ(FromValue<Mood>(Value(1)), Mood::Calm);
}

TEST_F(RegistryTest, CloneCopiesFieldsAndContainersDeeply) {
    Ref<Dog> original = MakeRef<Dog>("rex");
    // Differs from the default 7, so finding 11 in the clone proves that the private field was
    // copied and not just initialized.
    original->_secret = 11;
    original->toys->items = {1, 2};
    Ref<ArrayList> inner = MakeRef<ArrayList>();
    inner->Add(Value(1));
    // Nests a list inside the table to check that cloning goes down through containers instead of
    // sharing the inner object.
    original->extra->Set(Value("inner"), Value(inner));
    const Value copy = dog.Clone(Value(original));
    auto* cloned = static_cast<Dog*>(copy.AsObject());
    ASSERT_NE(cloned, original.get());
    EXPECT_EQ(cloned->name, "rex");
    EXPECT_EQ(cloned->_secret, 11);
    EXPECT_NE(cloned->toys, original->toys);
    EXPECT_EQ(cloned->toys->items, (std::vector<std::int32_t>{1, 2}));
    Object* clonedInner = cloned->extra->Get(Value("inner")).AsObject();
    EXPECT_NE(clonedInner, inner.get());
    EXPECT_EQ(static_cast<ArrayList*>(clonedInner)->items, inner->items);
}

TEST_F(RegistryTest, ListsAndMaps) {
    Ref<Object> made = TypeOf<Point>()->CreateList();
    auto* points = dynamic_cast<List<Point>*>(made.get());
    ASSERT_NE(points, nullptr);
    // A typed list reports the common IList type; what it holds is known from elementType().
    EXPECT_EQ(&made->GetType(), TypeOf<IList>());
    points->Add(Value::Struct(*TypeOf<Point>(), Point{1, 2}));
    EXPECT_EQ(points->items.at(0), (Point{1, 2}));
    EXPECT_THROW(points->Add(Value(1)), Error);
    EXPECT_THROW(points->Get(1), Error);
    EXPECT_EQ(points->IndexOf(Value::Struct(*TypeOf<Point>(), Point{1, 2})), 0);
    EXPECT_EQ(&points->elementType(), TypeOf<Point>());

    Ref<List<std::int32_t>> numbers = MakeRef<List<std::int32_t>>(std::vector<std::int32_t>{4, 5});
    // Searching converts to the element type, so the double 5.0 matches the integer 5.
    EXPECT_TRUE(numbers->Contains(Value(5.0)));
    EXPECT_TRUE(numbers->Remove(Value(4)));
    EXPECT_EQ(numbers->items, std::vector<std::int32_t>{5});

    Hashtable table;
    table.Set(Value("b"), Value(1));
    table.Set(Value("a"), Value(2));
    table.Set(Value(1), Value(3));
    // Keys, unlike list searches, are not converted: 32-bit 1 and 64-bit 1 stay separate. Five Set
    // calls thus leave four entries, since only "b" repeats.
    table.Set(Value(std::int64_t{1}), Value(4));  // a different key
    table.Set(Value("b"), Value(5));              // keeps its place
    EXPECT_EQ(table.Count(), 4);
    EXPECT_EQ(table.Keys()->items, (std::vector<Value>{Value("b"), Value("a"), Value(1), Value(std::int64_t{1})}));
    EXPECT_EQ(table.Get(Value("b")), Value(5));
    EXPECT_TRUE(table.Get(Value("zz")).IsNone());
    EXPECT_TRUE(table.Remove(Value("a")));
    // Removing "a" closes the gap while keeping the order, so index 1 now holds the 32-bit key 1
    // with value 3.
    EXPECT_EQ(table.EntryAt(1).second, Value(3));
    // Add refuses a key that is present, where Set replaces its value.
    EXPECT_THROW(table.Add(Value("b"), Value(0)), Error);
}

TEST_F(RegistryTest, DelegatesCompareByTargetAndFunction) {
    Dog rex, fido;
    using Fetch = Delegate<std::string(std::int32_t)>;
    EXPECT_EQ(Fetch(&rex, &Dog::FetchCount), Fetch(&rex, &Dog::FetchCount));
    EXPECT_FALSE(Fetch(&rex, &Dog::FetchCount) == Fetch(&fido, &Dog::FetchCount));
    EXPECT_EQ(Fetch(&rex, &Dog::FetchCount)(2), "int 2");
    auto lambda = Fetch([](std::int32_t n) { return std::to_string(n); });
    const Fetch copy = lambda;
    EXPECT_EQ(copy, lambda);
    // A copy equals its source, but two delegates built from separately written lambdas differ
    // even when the text is the same.
    EXPECT_FALSE(lambda == Fetch([](std::int32_t n) { return std::to_string(n); }));
    EXPECT_THROW(Fetch()(1), Error);
}

TEST_F(RegistryTest, EventsSurviveHandlersThatChangeThemAndLogThrows) {
    LogCapture log;
    // Held by pointer so that a handler can destroy the event during Invoke.
    auto event = std::make_unique<Event<void(int)>>();
    std::vector<std::string> calls;
    // Declared ahead of its assignment because the handler captures it by reference and needs it
    // to remove itself.
    Delegate<void(int)> second;
    event->Add([&](int n) { calls.push_back("first " + std::to_string(n)); });
    second = Delegate<void(int)>([&](int) {
        calls.push_back("second");
        event->Remove(second);  // removes itself
    });
    event->Add(second);
    event->Add([&](int) { throw Error("boom"); });
    event->Add([&](int) {
        calls.push_back("last");
        event.reset();  // destroys the event while it runs
    });
    event->Invoke(1);
    // The throwing handler adds no entry and does not stop the one after it; its error goes to the
    // log instead. From here on event is null and must not be used.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "last"}));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace Engine
