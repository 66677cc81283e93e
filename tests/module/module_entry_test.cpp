// The module's start-up and shut-down, and the panel callback's operations.
#include <array>
#include <cstring>

#include "module_fixture.h"

namespace {

// Checks the records the host reads, the module's start and stop entries, and the lookups of the
// panel callback. The first two tests run without the fixture. In the others ModuleTest has
// already initialised the module and then cleared the call log, so calls counted in a test are its
// own. TearDown shuts the module down again, whatever state the test left it in.
TEST(ModuleRecords, HoldTheValuesTheHostReads) {
  EXPECT_EQ(ImportTable.id, 0x0Fu);
  EXPECT_EQ(ImportTable.endId, 0u);
  EXPECT_EQ(ImportTable.endTable, nullptr);
  EXPECT_EQ(Linkage.moduleId, 0x13u);
  EXPECT_EQ(Linkage.version, 0x0900u);
  EXPECT_EQ(Linkage.init, &InitializeModule);
  EXPECT_EQ(Linkage.shutdown, &ShutdownModule);
  EXPECT_EQ(Linkage.hostFlags, 0u);
  EXPECT_EQ(Linkage.hostPriority, 0u);
  EXPECT_EQ(Linkage.gauges, nullptr);
}

// There is no value to compare: the test passes if both entries return without calling through the
// null table.
TEST(ModuleEntries, WithoutAnyHostTableDoNothing) {
  ImportTable.table = nullptr;
  InitializeModule();  // would register through a null table
  ShutdownModule();
}

// The start made in SetUp counts as the first one here, and the object it registered must still be
// in place.
TEST_F(ModuleTest, SecondInitializeCreatesAndRegistersNothing) {
  InitializeModule();
  EXPECT_EQ(CallsOf("RegisterCallback"), 0);
  EXPECT_EQ(host.Registered("VELMARA"), panel.Raw());
}

// Unregistering is a RegisterCallback call with a null object, so two shutdowns log two calls.
// They are checked before the new start, which would log a call with a real object.
TEST_F(ModuleTest, ShutdownUnregistersAndALaterStartRegistersANewObject) {
  ShutdownModule();
  EXPECT_EQ(host.Registered("VELMARA"), nullptr);
  ShutdownModule();  // no callback held: unregisters again, releases nothing
  EXPECT_EQ(CallsOf("RegisterCallback"), 2);
  for (const auto& call : host.Calls()) EXPECT_EQ(call.object, nullptr);

  InitializeModule();
  EXPECT_NE(host.Registered("VELMARA"), nullptr);
}

// The count goes from the module's 1 to 2, back to 1 at shutdown and to 0 at the last release.
// From then on the panel handle refers to a finished object and must not be used, even after the
// new start.
TEST_F(ModuleTest, HostReferencesOutliveTheModulesOwn) {
  EXPECT_EQ(panel.AddReference(), 2u);
  ShutdownModule();
  // The host still holds one: the object answers as before.
  EXPECT_EQ(panel.AnswerOne(), 1u);
  EXPECT_EQ(panel.Release(), 0u);
  InitializeModule();  // TearDown shuts this one down
}

// The whole name must match apart from case; a missing letter, an extra one or a trailing blank
// gives null.
TEST_F(ModuleTest, QueryByNameAnswersItselfForTheNameInAnyCase) {
  const struct {
    const char* name;
    bool answersSelf;
  } cases[] = {
      {"VELMARA", true}, {"velmara", true}, {"VelMaRa", true}, {"VELMARAS", false},
      {"VELMAR", false}, {"", false},       {nullptr, false},  {"VELMARA ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_EQ(panel.QueryByName(c.name), c.answersSelf ? panel.Raw() : nullptr);
  }
  // No reference was added: one more and one less gives the count back.
  EXPECT_EQ(panel.AddReference(), 2u);
  EXPECT_EQ(panel.Release(), 1u);
}

// The id starts at 77, so a refused keyword can be seen to leave it alone. Case is ignored, but
// "float" and "floatvalue" fail because the full length counts.
TEST_F(ModuleTest, KeywordToProperty) {
  const struct {
    const char* keyword;
    bool found;
    int32_t id;
  } cases[] = {
      {"floatval", true, 0}, {"FLOATVAL", true, 0}, {"stringval", true, 1}, {"StringVal", true, 1},
      {"Draw", true, 2},     {"DRAW", true, 2},     {"float", false, 0},    {"floatvalue", false, 0},
      {"", false, 0},        {nullptr, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword != nullptr ? c.keyword : "(null)");
    int32_t id = 77;
    EXPECT_EQ(panel.KeywordToProperty(c.keyword, &id), c.found);
    EXPECT_EQ(id, c.found ? c.id : 77);
  }
  EXPECT_FALSE(panel.KeywordToProperty("Draw", nullptr));
}

// The caller passes the address of a pointer to its own buffer; the text is copied there and the
// pointer stays as it was.
TEST_F(ModuleTest, PropertyToKeywordCopiesTheKeywordWithItsTerminator) {
  const struct {
    int32_t id;
    const char* keyword;  // null: answers false and writes nothing
  } cases[] = {{0, "floatval"}, {1, "stringval"}, {2, "Draw"}, {3, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::array<char, 16> buffer;
    buffer.fill('#');
    char* pointer = buffer.data();
    EXPECT_EQ(panel.PropertyToKeyword(c.id, &pointer), c.keyword != nullptr);
    EXPECT_EQ(pointer, buffer.data());
    const size_t written = c.keyword != nullptr ? std::strlen(c.keyword) + 1 : 0;
    if (c.keyword != nullptr) {
      EXPECT_STREQ(buffer.data(), c.keyword);
    }
    // Bytes past the terminator must keep their fill: "Draw" takes bytes 0 to 4, so 5 to 15 still
    // hold '#'.
    for (size_t i = written; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], '#') << "byte " << i;
    }
  }
  EXPECT_FALSE(panel.PropertyToKeyword(0, nullptr));
  // Null is refused at both levels, as the pointer's address and as the buffer it points to.
  char* none = nullptr;
  EXPECT_FALSE(panel.PropertyToKeyword(0, &none));
}

// Unlike the keyword lookups, an unknown id still writes its output, replacing 99 with -1. Id 2
// gives -1 too, so only the return value tells a known id from an unknown one.
TEST_F(ModuleTest, PropertyUnits) {
  const struct {
    int32_t id;
    bool known;
    int32_t unitCode;
  } cases[] = {{0, true, -1}, {1, true, -2}, {2, true, -1}, {5, false, -1}, {-3, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    int32_t unitCode = 99;
    EXPECT_EQ(panel.PropertyUnits(c.id, &unitCode), c.known);
    EXPECT_EQ(unitCode, c.unitCode);
  }
  EXPECT_FALSE(panel.PropertyUnits(0, nullptr));
}

// Equal arguments still give separate objects. Each release reaches 0, so the caller holds the
// only reference and the module keeps none.
TEST_F(ModuleTest, AircraftCallbacksAreNewOnEveryCall) {
  EXPECT_EQ(panel.AnswerOne(), 1u);
  sim::AircraftCallbackHandle first = panel.CreateAircraftCallback(7);
  sim::AircraftCallbackHandle second = panel.CreateAircraftCallback(7);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.Raw(), second.Raw());
  EXPECT_EQ(first.QueryByName("velmara"), first.Raw());
  EXPECT_EQ(first.QueryByName("ITrafficInfo"), nullptr);
  first.Update();
  EXPECT_EQ(first.Release(), 0u);
  EXPECT_EQ(second.Release(), 0u);
}

}  // namespace
