// A record's callsign copies and the list's slot bounds.
#include <array>
#include <climits>
#include <string>

#include "traffic_fixture.h"

namespace {

std::u16string WideOf(const TrafficRecord& record) {
  std::u16string text;
  for (const WCHAR* unit = record.CallsignWide(); *unit != 0; ++unit) {
    text.push_back(static_cast<char16_t>(*unit));
  }
  return text;
}

TEST(TrafficRecord, CallsignIsCutToFortyNineAndWidenedByteByByte) {
  const std::string sixty(60, 'K');
  const struct {
    const char* text;
    std::string expected;
    std::u16string expectedWide;
  } cases[] = {
      {"", "", u""},
      {nullptr, "", u""},
      {"BAW9", "BAW9", u"BAW9"},
      {"Ren\xE9", "Ren\xE9", u"Ren\u00E9"},
      {"\x7F\x80\xFF", "\x7F\x80\xFF", u"\u007F\u0080\u00FF"},
      {sixty.c_str(), std::string(49, 'K'), std::u16string(49, u'K')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TrafficRecord record;
    record.SetCallsign("A LONGER CALLSIGN THAN ANY OF THE CASES HERE");
    record.SetCallsign(c.text);
    EXPECT_EQ(std::string(record.Callsign()), c.expected);
    EXPECT_EQ(WideOf(record), c.expectedWide);
  }
}

TEST(TrafficRecord, CallsignReadsNoFurtherThanFortyNineBytes) {
  // No terminator anywhere in the text.
  std::array<char, 49> text;
  text.fill('Q');
  TrafficRecord record;
  record.SetCallsign(text.data());
  EXPECT_EQ(std::string(record.Callsign()), std::string(49, 'Q'));
}

TEST_F(TrafficTest, RecordAtAnswersTheSlotsOfTheTableOnly) {
  auto list = MakeList();
  const struct {
    int32_t slot;
    bool exists;
  } cases[] = {{INT_MIN, false}, {-1, false}, {0, true},    {299, true},
               {300, true},      {555, true}, {556, false}, {INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    TrafficRecord* record = list->RecordAt(c.slot);
    ASSERT_EQ(record != nullptr, c.exists);
    if (c.exists) {
      EXPECT_EQ(record - list->RecordAt(0), c.slot);
    }
  }
  EXPECT_EQ(TrafficList::kSlotCount, 556);
  EXPECT_EQ(list->TotalCount(), 0u);
}

}  // namespace
