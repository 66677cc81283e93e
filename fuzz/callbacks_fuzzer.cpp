// The host's side of the callback objects in any order the fuzzer picks:
// start-up and shut-down, creation of aircraft, gauge and drawable callbacks,
// references added and released, properties and keywords with texts of any
// length (terminated or not), and frames of any size and parameters drawn
// through whatever elements exist. References are released only as far as
// the host holds them.
#include <array>
#include <cstdint>
#include <vector>

#include "fuzz_host.h"
#include "gdiplus_objects_of_input.h"

namespace {

using fuzzing::FuzzHost;
using fuzzing::FuzzInput;

enum class Kind { kPanel, kAircraft, kGauge, kDrawable };

// One entry stands for one reference the host owns, so an object referenced three times has three
// entries. The kind tells which handle class may wrap it.
struct Reference {
  Kind kind;
  void* object;
};

// Ids around the valid ones, and the extremes.
int32_t PropertyId(FuzzInput& input) {
  return input.Bool() ? input.InRange<int32_t>(-1, 3) : input.Int32();
}

// Plays one input against the host and keeps in held_ a ledger of the references it owns. A step
// that gains a reference adds an entry, and ReleaseAt gives one back and removes its entry. The
// two must change together, or the host releases too often or too seldom.
class Session {
 public:
  explicit Session(FuzzHost& host) : host_(host) {}

  // No step adds more than one entry, so the limit of 64 bounds the ledger and ends the loop even
  // when input is left. Objects go before the final shut-down.
  void Run(FuzzInput& input) {
    while (!input.Empty() && held_.size() < 64) Step(input);
    // The host lets go of everything it still holds, last first.
    while (!held_.empty()) ReleaseAt(held_.size() - 1);
    if (initialized_) host_.ShutdownModule();
  }

 private:
  void Step(FuzzInput& input) {
    switch (input.InRange<int>(0, 13)) {
      case 0:
        host_.InitializeModule();
        initialized_ = true;
        break;
      case 1:
        // A shut-down may come before any start-up and while held_ still has entries; these stay
        // and are released later.
        host_.ShutdownModule();
        initialized_ = false;
        break;
      case 2:
        if (void* panel = host_.Panel().Registered("VELMARA")) {
          // The lookup is treated as lending its pointer, so the entry needs a reference of its
          // own before ReleaseAt may give it back.
          sim::PanelCallbackHandle(panel).AddReference();
          held_.push_back({Kind::kPanel, panel});
        }
        break;
      case 3:
        // With an empty ledger, size() - 1 would wrap to the largest size_t, hence the check
        // first.
        if (!held_.empty()) ReleaseAt(input.InRange<size_t>(0, held_.size() - 1));
        break;
      case 4:
        if (!held_.empty()) {
          // This is a copy because push_back below may reallocate held_ and leave a reference into
          // it dangling.
          Reference reference = held_[input.InRange<size_t>(0, held_.size() - 1)];
          sim::ModuleObject(reference.object).AddReference();
          held_.push_back(reference);
        }
        break;
      case 5:
        if (void* panel = Pick(input, Kind::kPanel)) {
          sim::AircraftCallbackHandle aircraft =
              sim::PanelCallbackHandle(panel).CreateAircraftCallback(input.UInt32());
          // The new object goes in without AddReference: its creation counts as the host's
          // reference. The gauge and drawable steps do the same.
          if (aircraft) held_.push_back({Kind::kAircraft, aircraft.Raw()});
        }
        break;
      case 6:
        if (void* aircraft = Pick(input, Kind::kAircraft)) {
          sim::AircraftCallbackHandle handle(aircraft);
          if (input.Bool()) handle.Update();
          sim::GaugeCallbackHandle gauge = handle.CreateGaugeCallback();
          if (gauge) held_.push_back({Kind::kGauge, gauge.Raw()});
        }
        break;
      case 7:
        if (void* gauge = Pick(input, Kind::kGauge)) {
          sim::HostCreationParameters creation;
          sim::DrawableHandle drawable = sim::GaugeCallbackHandle(gauge).CreateDrawable(
              input.Int32(), input.Bool() ? &creation : nullptr);
          if (drawable) held_.push_back({Kind::kDrawable, drawable.Raw()});
        }
        break;
      case 8:
        Draw(input);
        break;
      case 9:
        GaugeProperties(input);
        break;
      case 10:
        QueryByName(input);
        break;
      case 11:
        PanelKeywords(input);
        break;
      case 12:
        if (void* drawable = Pick(input, Kind::kDrawable)) {
          sim::DrawableHandle handle(drawable);
          handle.AnswerOne();
          handle.Update();
          handle.AcceptNotice(input.UInt32());
          handle.RefuseRequest();
          handle.RefuseQuery();
        }
        break;
      default:
        // The parameters persist between steps, so a later Draw sees what earlier steps have set.
        fuzzing::SetDrawParameter(input, parameters_);
    }
  }

  // An object of a kind that the host holds; the panel callback also while
  // it is registered.
  void* Pick(FuzzInput& input, Kind kind) {
    // There is one candidate per reference, so an object held twice is twice as likely to be
    // chosen. The registered panel comes on top and can be picked even when the ledger has no
    // entry for it.
    std::vector<void*> candidates;
    for (const Reference& reference : held_)
      if (reference.kind == kind) candidates.push_back(reference.object);
    if (kind == Kind::kPanel) {
      if (void* registered = host_.Panel().Registered("VELMARA")) candidates.push_back(registered);
    }
    if (candidates.empty()) return nullptr;
    return candidates[input.InRange<size_t>(0, candidates.size() - 1)];
  }

  void ReleaseAt(size_t index) {
    // Release needs the entry's pointer, so it precedes the erase. Erasing keeps the order of the
    // rest, on which Run depends when it releases last first.
    sim::ModuleObject(held_[index].object).Release();
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  void Draw(FuzzInput& input) {
    void* drawable = Pick(input, Kind::kDrawable);
    if (drawable == nullptr) return;
    const int which = input.InRange<int>(0, 2);
    HDC dc = which == 2 ? nullptr : host_.DeviceContext(which);
    const int32_t width = input.Bool() ? input.InRange<int32_t>(-2, 2000) : input.Int32();
    const int32_t height = input.Bool() ? input.InRange<int32_t>(-2, 2000) : input.Int32();
    host_.Panel().SetVariable("ZoomStep0",
                              input.Bool() ? input.InRange<int>(0, 22) : input.Number());
    sim::DrawableHandle(drawable).Draw(input.Bool() ? &parameters_ : nullptr, width, height, dc);
  }

  void GaugeProperties(FuzzInput& input) {
    void* gauge = Pick(input, Kind::kGauge);
    if (gauge == nullptr) return;
    sim::GaugeCallbackHandle handle(gauge);
    const int32_t id = PropertyId(input);
    switch (input.InRange<int>(0, 4)) {
      case 0: {
        // The module reads at most 100 characters of a text.
        std::vector<char> text = input.Text(100);
        handle.SetTextProperty(id, input.Bool() ? text.data() : nullptr);
        break;
      }
      case 1: {
        const char* text = nullptr;
        if (handle.GetTextProperty(id, input.Bool() ? &text : nullptr) && text != nullptr) {
          // Volatile makes the compiler keep each read, so the text is really touched up to its
          // terminator.
          volatile size_t length = 0;
          while (text[length] != '\0') length = length + 1;
        }
        break;
      }
      case 2:
        handle.SetNumberProperty(id, input.Number());
        break;
      case 3: {
        double value = 0.0;
        handle.GetNumberProperty(id, input.Bool() ? &value : nullptr);
        break;
      }
      default:
        handle.Update();
    }
  }

  void QueryByName(FuzzInput& input) {
    if (held_.empty()) return;
    const Reference& reference = held_[input.InRange<size_t>(0, held_.size() - 1)];
    if (reference.kind == Kind::kDrawable) return;  // its slot 2 is AnswerOne
    // The longest name the module compares with is "VELMARA" and its terminator.
    std::vector<char> name = input.Text(8);
    // Panel, aircraft and gauge callbacks all go through the panel handle here, which relies on
    // QueryByName having the same slot in all three.
    sim::PanelCallbackHandle(reference.object).QueryByName(input.Bool() ? name.data() : nullptr);
  }

  void PanelKeywords(FuzzInput& input) {
    void* panel = Pick(input, Kind::kPanel);
    if (panel == nullptr) return;
    sim::PanelCallbackHandle handle(panel);
    switch (input.InRange<int>(0, 2)) {
      case 0: {
        // The longest keyword is "stringval" and its terminator.
        std::vector<char> keyword = input.Text(10);
        int32_t id = 0;
        handle.KeywordToProperty(input.Bool() ? keyword.data() : nullptr,
                                 input.Bool() ? &id : nullptr);
        break;
      }
      case 1: {
        // A host buffer big enough for every keyword.
        std::array<char, 16> buffer{};
        // This gives three cases: no address at all, the address of a null pointer, and the
        // address of a real buffer.
        char* keyword = input.Bool() ? buffer.data() : nullptr;
        handle.PropertyToKeyword(PropertyId(input), input.Bool() ? &keyword : nullptr);
        break;
      }
      default: {
        int32_t unit = 0;
        handle.PropertyUnits(PropertyId(input), input.Bool() ? &unit : nullptr);
      }
    }
  }

  FuzzHost& host_;
  std::vector<Reference> held_;
  sim::HostDrawParameters parameters_;
  bool initialized_ = false;
};

}  // namespace

// The order of the first lines matters. The host is fetched first, so GDI+ objects made while it
// is constructed come before the mark that the guard object sets. The guard outlives the temporary
// Session, so its destructor looks for leftovers after the references are released. The host
// itself lasts from input to input, hence the resets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzHost& host = FuzzHost::Instance();
  const fuzzing::GdiplusObjectsOfInput objects;
  host.ResetVariables();
  host.RegisterService(false);
  FuzzInput input(data, size);
  Session(host).Run(input);
  return 0;
}
