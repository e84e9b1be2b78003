/*
 * Drives calls through the probe's slots to check what crosses the boundary: values with their
 * codes and flags, arguments that are refused, errors that stop or are skipped, and the events
 * around creation and destruction. Most calls begin at object.call, which names a declared
 * function; call_slot and rt_call_slot take a bare slot and can therefore pass arguments that do
 * not fit. Shared state sits in the fixture's context, whose may_go_on decides whether a runtime
 * error may be skipped.
 */
#include <string>
#include <vector>

#include "runtime/number_operations.h"
#include "runtime/text_operations.h"
#include "tests/runtime/probe_fixture.h"

namespace store::testing {
namespace {

using SlotCall = ProbeFixture;

// Answers 0, which the create and destroy slots take as failure; 1 is success.
int failing_routine(Context* /*context*/, std::uint32_t /*extra*/) { return 0; }

// Needs gs_events to be defined already, because unlike the probe's events it does not ask.
int ancestor_routine(Context* /*context*/, std::uint32_t /*extra*/) {
  *gs_events = rt_concat(*gs_events, "ancestor ");
  return 1;
}

TEST_F(SlotCall, OnlyAReferenceArgumentChangesTheCallersVariable) {
  // of_pass appends to its own copy of this text. If both shared one buffer without care, the "!"
  // would turn up here as well.
  const String copied = rt_fill("a", 60);
  String variable = "before";
  EXPECT_EQ(object.call(probe::of_pass, {copied, "b", variable}),
            text(std::string(60, 'a') + "!b"));
  EXPECT_EQ(copied, text(std::string(60, 'a')));
  EXPECT_EQ(variable, "changed");
}

TEST_F(SlotCall, ValuesCarryTheirTypeCodesAndFlags) {
  Long variable;
  Array<Long> array;
  inner structure;
  // A null sets the lowest flag bit, as in 0x0C01 for a null string beside 0x0C00 for a double. A
  // reference to an array differs from one to a long by 0x2000. In the last row of_element is
  // asked for index 3 of two elements, and its null still has the code of a long.
  const struct {
    Value value;
    int code, flags;
  } cases[] = {
      {Value(Integer(1)), 1, 0x0400},
      {Value(Long(null)), 2, 0x1C01},
      {Value(Double(1)), 4, 0x0C00},
      {Value(String(null)), 6, 0x0C01},
      {Value(Boolean(true)), 7, 0x0400},
      {Value(UInt(1)), 9, 0x0400},
      {Value(ULong(1)), 10, 0x1C00},
      {Value(Date()), 12, 0x0C00},
      {Value(Time()), 13, 0x0C00},
      {Value(DateTime()), 14, 0x0C00},
      {Value(Char('a')), 18, 0x0400},
      {Value(Nullable(RegistryKind::string)), 0x4048, 0x0400},
      {Value::reference_to(Variable::at(variable)), 2, 0x1D80},
      {Value::reference_to(Variable::at(array)), 2, 0x3D80},
      {Value::reference_to(Variable::at(structure)), 0x8000 + 21, 0x0184},
      {call_slot(*object.object(), 31, Arguments<Long>(3).values()), 2, 0x1C01},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    EXPECT_EQ(static_cast<int>(row.value.code()), row.code);
    EXPECT_EQ(row.value.flags(), row.flags);
  }
}

TEST_F(SlotCall, ArgumentsThatDoNotFitThePrototypeFailCleanly) {
  Long number;
  outer record;
  const Value reference = Value::reference_to(Variable::at(number));
  const Value word(String("a"));
  // For slot 31: too few, too many, a wrong type, a reference for a value and an array for a
  // single number. Slot 29 wants a reference to a string last and gets a value, then a reference
  // to a long. Slot 26 gets the inner structure instead of the outer, and slot 22 shows that
  // external functions are checked too.
  struct {
    SlotNumber slot;
    std::vector<Value> arguments;
  } cases[] = {
      {31, {}},
      {31, {Value(number), Value(number)}},
      {31, {Value(ULong(1))}},
      {31, {reference}},
      {31, {Value(Array<Long>())}},
      {29, {word, word, word}},
      {29, {word, word, reference}},
      {26, {Value::reference_to(Variable::at(record.nested))}},
      {22, {word}},
  };
  for (auto& row : cases) {
    EXPECT_THAT([&] { call_slot(*object.object(), row.slot, row.arguments); },
                FailsWith("do not fit"))
        << &row - cases;
  }
  EXPECT_THAT([&] { call_slot(*object.object(), 500, {}); }, FailsWith("probe has no slot 500"));
}

TEST_F(SlotCall, AFailureReachesEveryCallerWithATraceLineAndNoResult) {
  std::vector<std::string> lines;
  // Index 0 fails in of_element, and that failure ends of_relay as well, which gives two lines.
  // The number is 31 for both, although of_relay has slot 30.
  context.trace = [&](int number, std::string_view line, int answer) {
    EXPECT_EQ(number, 31);
    EXPECT_LT(answer, 0);
    lines.emplace_back(line);
  };
  EXPECT_THAT([&] { object.call(probe::of_relay, {object, 0}); }, FailsWith("20503"));
  // The first, successful call inside of_relay had left a result; after the failure none may
  // remain.
  EXPECT_TRUE(context.result.empty());
  ASSERT_THAT(
      lines,
      AllOf(SizeIs(2),
            Each(MatchesRegex(R"(\*\*\* WE HAVE A PROBLEM HERE\. Error = [0-9a-f]+ \*\*\*)"))));
  EXPECT_NE(lines[0], lines[1]);
  // The same context must work again after the failure: index 2 gives 20.
  EXPECT_EQ(object.call(probe::of_relay, {object, 2}), 20);
}

TEST_F(SlotCall, NoExceptionLeavesARoutine) {
  // Here the failure is a negative answer and not an exception, and the text of the
  // std::length_error waits in the context's pending error.
  EXPECT_LT(rt_call_slot(*object.object(), probe::of_throw.slot, {}), 0);
  EXPECT_STREQ(context.pending_error.value().what(), "too long");
}

TEST_F(SlotCall, EachRuntimeErrorStopsTheRoutineOrIsSkipped) {
  const ObjectRef<probe> nobody = null;
  // Four steps below the largest finite double. Multiplying by 1 keeps the value but raises 20525,
  // so that error covers results merely close to the limit.
  constexpr auto almost_largest = std::bit_cast<double>(0x7FEFFFFFFFFFFFFB);
  // when_skipped is what the operation yields if the program goes on. Division by zero then
  // converts to 0, a call on a null object leaves the 10 from of_relay's first call, and a write
  // to a null object is dropped, so the read after it is null. The result near the limit is kept,
  // so the comparison gives 1.
  const struct {
    const char* code;
    std::function<Long()> operation;
    Long when_skipped;
  } cases[] = {
      {"20501", [] { return rt_long(Double(5) / 0); }, 0},
      {"20502",
       [&] {
         return object.call(probe::of_relay, {nobody, 2});
       },
       10},  // the last result
      {"20502", [&] { return nobody->il_number = 1, nobody->il_number; }, null},
      {"20503", [&] { return object.call(probe::of_element, {0}); }, null},
      {"20508", [&] { return object.call(probe::of_element, {null}); }, null},
      {"20525", [&] { return Long(*(Double(almost_largest) * 1) == almost_largest); }, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.code);
    // Has to be cleared in each round, because the round before left a handler that lets every
    // error pass.
    context.may_go_on = nullptr;
    EXPECT_THAT(row.operation, FailsWith(row.code));
    context.may_go_on = [](RuntimeError) { return true; };
    EXPECT_THAT(row.operation(), Is(row.when_skipped));
  }
  // The handler from the last row is still in place and would allow skipping, but the write fails
  // all the same.
  EXPECT_THAT([] { Array<Long>().set(0, 1); }, FailsWith("20503")) << "a write is never skipped";
}

TEST_F(SlotCall, AnArrayGrowsOnWritingAndReadsNullBeyondItsBound) {
  // Writing index 3 fills the gap with zeros, not nulls. Reading index 4 gives null and does not
  // grow the array, so its bound stays 3.
  Array<Long> array;
  array.set(3, 9);
  EXPECT_THAT(array.elements(), ValuesAre(0, 0, 9));
  EXPECT_THAT(array.get(4), IsNullValue());
  EXPECT_EQ(rt_upperbound(array), 3);
}

TEST_F(SlotCall, TheClassesGroupIsCurrentWhileItsRoutineRuns) {
  EXPECT_EQ(object.call(probe::of_group), probe_class.group());
  EXPECT_NE(probe_class.group(), runtime.class_named("nvo_dnum").group());
  // Once the call is over, the group that was current before it is back.
  EXPECT_EQ(context.group, no_group);
}

using Lifecycle = ProbeFixture;

TEST_F(Lifecycle, EventsRunInsideTheAncestorsRoutines) {
  Class& base = runtime.class_named("nonvisualobject");
  // Defined after the fixture has made its own object, so that object's constructor leaves no
  // trace in the text.
  gs_events.define("");
  base.set_routine(create_slot, ancestor_routine);
  base.set_routine(destroy_slot, ancestor_routine);
  {
    const ObjectRef<probe> local;
    EXPECT_EQ(local->il_number, 7);
    EXPECT_EQ(*gs_events, "ancestor constructor ");
  }
  // Destruction runs in the reverse order of creation: the probe's destructor event comes before
  // the ancestor's routine.
  EXPECT_EQ(*gs_events, "ancestor constructor destructor ancestor ");
}

// In creation the ancestor's routine is the first half, so its failure keeps the constructor event
// from running. In destruction the destructor event comes first, and its failure keeps the
// ancestor's routine from running. The text stays empty in both cases.
TEST_F(Lifecycle, AFailingFirstHalfSkipsTheSecond) {
  Class& base = runtime.class_named("nonvisualobject");
  gs_events.define("");
  base.set_routine(create_slot, failing_routine);
  base.set_routine(destroy_slot, ancestor_routine);
  probe_class.set_routine(probe::destructor.slot, failing_routine);
  EXPECT_THROW(ObjectRef<probe>(), Failure);
  EXPECT_THROW(call_slot(*object.object(), destroy_slot, {}), Failure);
  EXPECT_EQ(*gs_events, "");
}

TEST_F(Lifecycle, CreateAndDestroyWithoutAnObjectRaiseTheNullReference) {
  // Calls the routines directly, with no object set. The answer is 0 and a pending error if the
  // error stops the routine, and 1 if it may be skipped.
  for (const SlotNumber slot : {create_slot, destroy_slot}) {
    context.may_go_on = nullptr;
    EXPECT_EQ(probe_class.routine(slot)(&context, 0), 0);
    EXPECT_EQ(context.pending_error.value().error(), RuntimeError::null_object_reference);
    context.may_go_on = [](RuntimeError) { return true; };
    EXPECT_EQ(probe_class.routine(slot)(&context, 0), 1);
  }
}

}  // namespace
}  // namespace store::testing
