// Late binding: values and their conversions, members found without regard to letter case,
// positional and named arguments, arrays indexed from 1, and servers reached by identifier.
#include "platform/automation/automation_object.h"
#include "platform/automation/automation_registry.h"
#include "platform/runtime/unicode.h"

#include <gtest/gtest.h>

#include <utility>

namespace gw {
namespace {

// A small server whose members are lambdas registered in the constructor. Those for Value and the
// default member capture this, so they are valid only while this very object lives at its address;
// a copy would carry lambdas that still point at the first one.
class TCounter : public TAutomationObject {
public:
    TCounter()
    {
        // The setter goes through AsInteger, so whatever is put here is converted and rounded to a
        // whole number before it is kept.
        Member(u"Value", [this](const TArgs&) { return TVariant(m_value); }, [this](const TVariant& v) { m_value = v.AsInteger(); });
        // The empty name marks the default member, the one used when the object itself is
        // converted to a plain value.
        Member(u"", [this](const TArgs&) { return TVariant(m_value); });
        // Registered without a setter, so reading works and a Set raises EOleError.
        Member(u"ReadOnly", [](const TArgs&) { return TVariant(1); });
        // Answers "<first>|<second>|<third>" from positions or names.
        Member(u"Join", [](const TArgs& a) {
            // An argument that was not passed reads as empty and adds no text, but both bars stay:
            // First 1 and Third 3 give "1||3".
            return TVariant(a.Arg(0, u"First").AsString() + u"|" + a.Arg(1, u"Second").AsString() + u"|" +
                            a.Arg(2, u"Third").AsString());
        });
        Member(u"Needs", [](const TArgs& a) { return RequiredArg(a, 0, u"Thing", u"Needs"); });
    }

private:
    int64_t m_value = 0;
};

// The cast to the interface pointer gives the variant an object to hold. Each call makes a fresh
// counter that starts at 0.
TVariant NewCounter() { return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<TCounter>())); }

TEST(AutomationValues, ConvertAsLateBindingDoes)
{
    // Each row gives one value with the text and the number it must convert to. True is the odd
    // one: its text is "True" but its number is -1.
    const struct {
        const char* Name;
        TVariant Value;
        const char16_t* Text;
        double Number;
    } cases[] = {
        {"empty", TVariant(), u"", 0},
        {"integer", TVariant(int64_t(-12)), u"-12", -12},
        {"float", TVariant(2.5), u"2.5", 2.5},
        {"text of a number", TVariant(u"7"), u"7", 7},
        {"true", TVariant(true), u"True", -1},
        {"false", TVariant(false), u"False", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value.AsString(), c.Text);
        EXPECT_DOUBLE_EQ(c.Value.AsDouble(), c.Number);
    }
    // Rounded, not cut, and a half to the even neighbour; adding a half before cutting made
    // the double just below a half round up.
    const std::pair<double, int64_t> rounded[] = {
        {2.5, 2},  {3.5, 4},   {0.5, 0},   {1.5, 2},   {-0.5, 0},   {-2.5, -2},  {-3.5, -4},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {0.49999999999999994, 0}, {1e15 + 0.5, 1000000000000000},
    };
    // A date must round just as a plain double does. 1e15 + 0.5 is exact in a double, so it is a
    // true half and goes down to the even 1000000000000000.
    for (auto [value, expected] : rounded) {
        EXPECT_EQ(TVariant(value).AsInteger(), expected) << value;
        EXPECT_EQ(TVariant(TVarDate{value}).AsInteger(), expected) << "date " << value;
    }
    EXPECT_TRUE(TVariant(u"true").AsBoolean());
    EXPECT_THROW(TVariant(u"abc").AsDouble(), EVariantTypeCastError);
    // An error value refuses conversion to text, yet its code can still be read through ErrorCode.
    EXPECT_THROW(TVariant(TVarError{7}).AsString(), EVariantTypeCastError);
    EXPECT_EQ(TVariant(TVarError{7}).ErrorCode(), 7);
    EXPECT_TRUE(TVariant(TVarError{7}).IsError());
    EXPECT_DOUBLE_EQ(TVariant(TVarDate{45000.5}).AsDouble(), 45000.5);
    EXPECT_THROW(TVariant(1).Get(u"Value"), EVariantTypeCastError) << "no object, no members";
}

TEST(AutomationValues, ArraysAreIndexedFromOneRowFirst)
{
    TVariantArray a(2, 3);
    a.At(2, 3) = TVariant(u"last");
    a.At(1, 1) = TVariant(1);
    EXPECT_EQ(a.At(2, 3).AsString(), u"last");
    EXPECT_TRUE(a.At(1, 2).IsEmpty());
    // Each pair breaks one bound of the 2 by 3 array: row 0, column 0, row 3 and column 4.
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {3, 1}, {1, 4}}) EXPECT_THROW(a.At(r, c), EVariantBadIndexError);
    EXPECT_THROW(TVariantArray(-1, 2), EVariantBadIndexError);
}

// Values put in order make the array; the places skipped (and those after the last put) are
// empty, and a place outside the bounds raises as the array's own index does.
TEST(AutomationValues, ABuilderPutsValuesInOrderAndLeavesTheRestEmpty)
{
    // Row first, the six places run (1,1), (1,2), (2,1), (2,2), (3,1), (3,2). The puts below fill
    // the first, second and fourth.
    TVariantArrayBuilder builder(3, 2);
    builder.Put(1, 1, TVariant(u"a"));
    builder.Put(1, 2, TVariant(2));
    builder.Put(2, 2, TVariant(u"skipped one"));
    for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 3}})
        EXPECT_THROW(builder.Put(r, c, TVariant(1)), EVariantBadIndexError);
    builder.Put(1, 2, TVariant(u"again"));  // a place put before takes the new value
    const auto array = builder.Make();
    ASSERT_EQ(array->Rows(), 3);
    ASSERT_EQ(array->Cols(), 2);
    EXPECT_EQ(array->At(1, 1).AsString(), u"a");
    EXPECT_EQ(array->At(1, 2).AsString(), u"again");
    EXPECT_EQ(array->At(2, 2).AsString(), u"skipped one");
    // (2,1) was passed over between two puts, while row 3 lies after the last one; both kinds of
    // gap must read as empty.
    for (auto [r, c] : {std::pair{2, 1}, {3, 1}, {3, 2}}) EXPECT_TRUE(array->At(r, c).IsEmpty()) << r << "," << c;
    for (auto [rows, cols] : {std::pair{-1, 2}, {2, -1}})
        EXPECT_THROW(TVariantArrayBuilder(rows, cols), EVariantBadIndexError);
    // Zero rows are allowed, unlike a negative count, and the column count is kept though there is
    // no place to fill.
    EXPECT_EQ(TVariantArrayBuilder(0, 5).Make()->Cols(), 5);
}

TEST(AutomationObjects, MembersAreFoundWithoutLetterCaseAndTakeNamedArguments)
{
    const TVariant counter = NewCounter();
    // Set works on a const variant because it changes the object the variant refers to, not the
    // variant itself.
    counter.Set(u"VALUE", 41);
    EXPECT_EQ(counter.Get(u"value").AsInteger(), 41);
    EXPECT_EQ(counter.AsInteger(), 41) << "an object converts through its default member";
    EXPECT_EQ(counter.Get(u"Join", {1, 2, 3}).AsString(), u"1|2|3");
    // Names are matched without case and in any order; Second is left out and so reads as empty.
    EXPECT_EQ(counter.Get(u"join", {Named(u"third", 3), Named(u"FIRST", 1)}).AsString(), u"1||3");
    EXPECT_EQ(counter.Get(u"Join", {u"a", Named(u"Third", u"c")}).AsString(), u"a||c") << "positional first, then named";
    EXPECT_EQ(counter.Get(u"Needs", {Named(u"thing", 5)}).AsInteger(), 5);
    // Caught by hand because the message is checked too; ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        counter.Get(u"Needs");
        ADD_FAILURE() << "no error";
    } catch (const EOleError& e) {
        EXPECT_EQ(e.Message(), u"Parameter not optional: Needs.Thing");
    }
    EXPECT_THROW(counter.Get(u"Missing"), EOleError);
    EXPECT_THROW(counter.Set(u"ReadOnly", 2), EOleError);
}

TEST(AutomationRegistry, ServersAreCreatedOrFoundRunningByIdentifier)
{
    // Clearing inside a scope starts the test with no servers, and the registrations from before
    // come back when the scope ends.
    TAutomationRegistryScope scope;
    scope.Clear();
    TVariant running;
    // GetActive captures running by reference and reads it at each call, so assigning it later
    // changes the answer without registering again. While it is empty, no server counts as
    // running.
    RegisterAutomationServer(u"Fake.Counter", TAutomationServer{.Create = NewCounter, .GetActive = [&] { return running; }});
    RegisterAutomationServer(u"Fake.NeverRuns", TAutomationServer{.Create = NewCounter, .GetActive = nullptr});

    const TVariant made = CreateOleObject(u"fake.COUNTER");
    EXPECT_TRUE(made.IsObject());
    // The variant made keeps the first object alive, so the second cannot reuse its address and
    // compare equal.
    EXPECT_NE(made.Object(), CreateOleObject(u"Fake.Counter").Object()) << "each create makes a new object";
    try {
        GetActiveOleObject(u"Fake.Counter");
        ADD_FAILURE() << "none runs";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), u"Operation unavailable");
    }
    running = made;
    EXPECT_EQ(GetActiveOleObject(u"Fake.Counter").Object(), made.Object());
    // A server registered with a null GetActive can be created but is never found running, and
    // asking raises the same error type.
    EXPECT_THROW(GetActiveOleObject(u"Fake.NeverRuns"), EOleSysError);
    try {
        CreateOleObject(u"Nothing.Here");
        ADD_FAILURE() << "no such server";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), u"Invalid class string");
    }
    // Removal ignores letter case as lookup does, so this takes away the server registered as
    // Fake.Counter.
    UnregisterAutomationServer(u"FAKE.counter");
    EXPECT_THROW(CreateOleObject(u"Fake.Counter"), EOleSysError);
}

TEST(AutomationRegistry, AScopeGivesTheRegistrationsBack)
{
    // Registered outside any scope, so the test has to remove it itself at the end or it would
    // stay for later tests.
    RegisterAutomationServer(u"Fake.Kept", TAutomationServer{.Create = NewCounter});
    {
        // The inner block ends the scope before the checks below, which need the earlier
        // registrations restored and the temporary one gone.
        TAutomationRegistryScope scope;
        scope.Clear();
        EXPECT_THROW(CreateOleObject(u"Fake.Kept"), EOleSysError);
        RegisterAutomationServer(u"Fake.Temporary", TAutomationServer{.Create = NewCounter});
    }
    EXPECT_NO_THROW(CreateOleObject(u"Fake.Kept"));
    EXPECT_THROW(CreateOleObject(u"Fake.Temporary"), EOleSysError);
    UnregisterAutomationServer(u"Fake.Kept");
}

}  // namespace
}  // namespace gw
