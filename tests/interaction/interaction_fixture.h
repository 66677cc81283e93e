// A scope display in-process on the simulated host's panel system, with a
// recording traffic service whose aircraft fill the display's list, and a
// canvas that the display has drawn one frame into, so that the tools draw
// on a real surface under the frame's transform and scale.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "display/scope_display.h"
#include "gdiplus_layer.h"
#include "in_process_test.h"
#include "recording_traffic_service.h"
#include "render/frame_canvas.h"

// Scope points compared exactly and shown as (x, y) in test messages.
inline bool operator==(const ScreenPoint& a, const ScreenPoint& b) {
  return a.x == b.x && a.y == b.y;
}
inline std::ostream& operator<<(std::ostream& out, const ScreenPoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

class InteractionTest : public testing_support::InProcessTest {
 protected:
  static constexpr int32_t kWidth = 626;
  static constexpr int32_t kHeight = 552;

  void SetUp() override {
    InProcessTest::SetUp();
    sim::StartHostGdiplus();
    host.Register("ITrafficInfo", &registered);
    service.mode = 1;  // limited: the walk over the targets starts at slot 0
  }
  void TearDown() override {
    if (display) display->ReleaseResources();
    display.reset();
    InProcessTest::TearDown();
  }

  // An aircraft of the traffic service, in answer order. At altitude 0 the
  // plotting leaves its point alone and does not show it, so a test may
  // place it.
  void AddAircraft(const char* callsign, double heading = 0.0, double altitudeFeet = 0.0) {
    const uint32_t object = static_cast<uint32_t>(service.objects.size()) + 1;
    service.objects.push_back(object);
    callsigns.push_back(std::make_unique<std::string>(callsign));
    service.names[object] = callsigns.back()->c_str();
    service.texts[object] = *callsigns.back();
    service.numbers[{object, "PLANE ALTITUDE"}] = altitudeFeet;
    service.numbers[{object, "PLANE ALT ABOVE GROUND"}] = altitudeFeet;
    service.numbers[{object, "PLANE HEADING DEGREES TRUE"}] = heading;
    service.numbers[{object, "PLANE HEADING DEGREES MAGNETIC"}] = heading;
  }

  // The display, and a first frame at the zoom step with the tools idle,
  // which fills its traffic list; the host's calls are cleared after it.
  void OpenScope(double zoomStep = 13.0) {
    std::string error;
    ASSERT_TRUE(canvas.Create(kWidth, kHeight, error)) << error;
    display = std::make_unique<ScopeDisplay>();
    host.SetVariable("ZoomStep0", zoomStep);
    display->DrawFrame(canvas.DeviceContext(), kWidth, kHeight, nullptr);
    host.ClearCalls();
    gdiplus_layer::Clear();
  }

  // One run of the tools, as the last step of a frame, with the host's and
  // GDI+'s calls cleared before it.
  void Run() {
    host.ClearCalls();
    gdiplus_layer::Clear();
    display->RunInteraction();
  }

  // A target as this frame's plotting would have left it: its point stored
  // and its symbol shown, so that a pick can find it.
  void Place(int32_t slot, ScreenPoint point) {
    display->screenPoints[static_cast<size_t>(slot)] = point;
    display->targetShown[static_cast<size_t>(slot)] = true;
  }

  // The drawing calls of the last run.
  static std::vector<gdiplus_layer::Call> Drawn() {
    std::vector<gdiplus_layer::Call> drawn;
    for (const gdiplus_layer::Call& call : gdiplus_layer::Calls()) {
      if (call.function == "GdipDrawLine" || call.function == "GdipDrawString" ||
          call.function == "GdipFillPolygon")
        drawn.push_back(call);
    }
    return drawn;
  }

  // The gauge's four variables; the pointer in the design space.
  void SetTool(double action, double step, double mouseX = 626.0, double mouseY = 552.0) {
    host.SetVariable("User_Action", action);
    host.SetVariable("Action_Step", step);
    host.SetVariable("Mouse_Move_X", mouseX);
    host.SetVariable("Mouse_Move_Y", mouseY);
  }

  RecordingTrafficService service;
  RegisteredTrafficObject registered{&service};
  std::vector<std::unique_ptr<std::string>> callsigns;
  sim::FrameCanvas canvas;
  std::unique_ptr<ScopeDisplay> display;
};
