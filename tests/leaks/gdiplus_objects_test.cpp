// After the last release of an aircraft callback, every GDI+ object that its
// display made is deleted and GDI+ is ended for it, whatever order the host
// releases the callbacks in. The GDI+ layer notes each object made and
// deleted; GDI+'s start and end are counted at the platform's lifetime layer,
// which this program provides in place of the module's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gdiplus_flat.h"
#include "gdiplus_layer.h"
#include "gdiplus_lifetime.h"
#include "host/element_objects.h"
#include "host/module_objects.h"
#include "in_process_test.h"
#include "render/frame_canvas.h"
#include "world/world.h"

namespace {

std::vector<uintptr_t> started;
std::vector<uintptr_t> ended;

}  // namespace

namespace GdiplusLifetime {

uintptr_t Start() {
  Gdiplus::GdiplusStartupInput input{};
  input.GdiplusVersion = 1;
  Gdiplus::ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);  // repeating it is harmless
  static uintptr_t next = 1000;
  started.push_back(++next);
  return next;
}

// libgdiplus is never shut down (its shut-down ends GDI+ for the process).
void End(uintptr_t token) {
  ended.push_back(token);
}

}  // namespace GdiplusLifetime

namespace {

// GDI+ objects made and not deleted among the recorded calls. The generic
// font family is GDI+'s own, never the module's to delete.
std::set<const void*> LiveObjects() {
  static const std::set<std::string> makers = {"GdipCreateFromHDC",
                                               "GdipCreatePen2",
                                               "GdipCreateSolidFill",
                                               "GdipCreateFont",
                                               "GdipCreateMatrix",
                                               "GdipCreateStringFormat",
                                               "GdipCreateFontFamilyFromName"};
  static const std::set<std::string> deleters = {
      "GdipDeleteGraphics", "GdipDeletePen",          "GdipDeleteBrush",     "GdipDeleteFont",
      "GdipDeleteMatrix",   "GdipDeleteStringFormat", "GdipDeleteFontFamily"};
  std::set<const void*> live;
  for (const gdiplus_layer::Call& call : gdiplus_layer::Calls()) {
    if (makers.count(call.function) != 0 && call.status == 0 && call.created != nullptr)
      live.insert(call.created);
    if (deleters.count(call.function) != 0) live.erase(call.object);
  }
  return live;
}

// One aircraft panel with a gauge and two elements.
struct Aircraft {
  sim::AircraftCallbackHandle aircraft;
  sim::GaugeCallbackHandle gauge;
  std::array<sim::DrawableHandle, 2> drawables;
};

class GdiplusObjects : public testing_support::InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    std::string error;
    ASSERT_TRUE(canvas.Create(313, 276, error)) << error;
    world = sim::World::Create(sim::DefaultScenario(), error);
    ASSERT_TRUE(world) << error;
    world->Attach(host);
    Linkage.init();
    host.SetVariable("ZoomStep0", 13.0);
    host.SetVariable("SourceFSAI", 1.0);
    host.SetVariable("SourceHALVEX", 1.0);
    gdiplus_layer::Clear();
    started.clear();
    ended.clear();
  }
  void TearDown() override {
    Linkage.shutdown();
    world->Detach();
    InProcessTest::TearDown();
  }

  Aircraft Create() {
    Aircraft made;
    made.aircraft = sim::PanelCallbackHandle(host.Registered("VELMARA")).CreateAircraftCallback();
    made.gauge = made.aircraft.CreateGaugeCallback();
    sim::HostCreationParameters creation;
    for (auto& drawable : made.drawables) drawable = made.gauge.CreateDrawable(0, &creation);
    return made;
  }

  // Frames with traffic, the sweep, both source switches, a measurement
  // and the heading marker, on both elements.
  void Draw(Aircraft& aircraft) {
    parameters.SetBool(sim::DrawingParameterId::kSweep, true);
    const std::array<std::array<double, 2>, 3> tools = {{{0, 0}, {3, 2}, {4, 2}}};
    for (const auto& tool : tools) {
      host.SetVariable("User_Action", tool[0]);
      host.SetVariable("Action_Step", tool[1]);
      for (auto& drawable : aircraft.drawables) {
        drawable.Draw(&parameters, 313, 276, canvas.DeviceContext());
        world->Advance(1.5);
      }
    }
  }

  std::unique_ptr<sim::World> world;
  sim::HostDrawParameters parameters;
  sim::FrameCanvas canvas;
};

TEST_F(GdiplusObjects, TheLastReleaseDeletesEveryObjectAndEndsGdiplusInAnyOrder) {
  enum Which { kAircraft, kGauge, kFirst, kSecond };
  const std::vector<std::array<Which, 4>> orders = {{kAircraft, kGauge, kFirst, kSecond},
                                                    {kSecond, kFirst, kGauge, kAircraft},
                                                    {kGauge, kFirst, kAircraft, kSecond},
                                                    {kFirst, kAircraft, kSecond, kGauge}};
  for (const auto& order : orders) {
    SCOPED_TRACE(::testing::Message()
                 << "release order " << order[0] << order[1] << order[2] << order[3]);
    gdiplus_layer::Clear();
    started.clear();
    ended.clear();
    Aircraft aircraft = Create();
    Draw(aircraft);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_GE(LiveObjects().size(), 15u) << "pens, brushes, fonts, format and the surface";

    for (size_t i = 0; i < order.size(); ++i) {
      sim::ModuleObject object =
          order[i] == kAircraft ? sim::ModuleObject(aircraft.aircraft.Raw())
          : order[i] == kGauge  ? sim::ModuleObject(aircraft.gauge.Raw())
                                : sim::ModuleObject(aircraft.drawables[order[i] - kFirst].Raw());
      const bool last = i + 1 == order.size();
      if (!last) {
        object.Release();
        EXPECT_TRUE(ended.empty()) << "GDI+ ended while an element still holds the aircraft";
      } else {
        EXPECT_EQ(object.Release(), 0u);
      }
    }
    EXPECT_TRUE(LiveObjects().empty()) << LiveObjects().size() << " GDI+ objects left";
    EXPECT_EQ(ended, started);
  }
}

TEST_F(GdiplusObjects, ReleasingOneAircraftLeavesTheOthersObjectsAlone) {
  Aircraft first = Create();
  Aircraft second = Create();
  Draw(first);
  const std::set<const void*> firstObjects = LiveObjects();
  gdiplus_layer::Clear();
  Draw(second);
  const std::set<const void*> secondObjects = LiveObjects();
  ASSERT_EQ(started.size(), 2u);

  gdiplus_layer::Clear();
  for (auto& drawable : first.drawables) drawable.Release();
  first.gauge.Release();
  first.aircraft.Release();
  // Every object of the first display deleted, none of the second's.
  std::set<const void*> deleted;
  for (const gdiplus_layer::Call& call : gdiplus_layer::Calls()) deleted.insert(call.object);
  for (const void* object : firstObjects) EXPECT_EQ(deleted.count(object), 1u);
  for (const void* object : secondObjects) EXPECT_EQ(deleted.count(object), 0u);
  EXPECT_EQ(ended, std::vector<uintptr_t>{started[0]});

  for (auto& drawable : second.drawables) drawable.Release();
  second.gauge.Release();
  second.aircraft.Release();
  EXPECT_EQ(ended, started);
}

}  // namespace
