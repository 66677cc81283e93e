// What a panel window shows and works: one gauge running in the simulated
// host, seen from outside as a picture (of the gauge's size or a scale of
// it), a clock, the mouse and a file to read again. The window and the headless runner both drive a
// gauge through this, so that both see the same session.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/pointer_event.h"

namespace sim {

// The cursor an area asks for.
enum class PanelCursor {
  kNormal,
  kCrosshair,
  kHand,
  kUpArrow,
  kDownArrow,
  kLeftArrow,
  kRightArrow
};

// A variable the gauge reads or writes, as a watch of the session lists it.
struct WatchedVariable {
  std::string name;       // "L:Count", "A:AIRSPEED INDICATED", "K:TOGGLE_NAV_LIGHTS"
  std::string unit;       // as the gauge names it; empty for none
  std::string value;      // as shown; empty for a key event not sent yet
  double changed = -1.0;  // session time of its last change; below 0: none since the start
  bool settable = false;  // a local or aircraft number, which Set takes
  bool operator==(const WatchedVariable& other) const {
    return name == other.name && unit == other.unit && value == other.value &&
           changed == other.changed && settable == other.settable;
  }
  bool operator!=(const WatchedVariable& other) const { return !(*this == other); }
};

// A mouse area that takes events now, in gauge pixels, with its tooltip and
// the click kinds it takes ("LeftSingle WheelUp").
struct PanelArea {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  std::string tooltip;
  std::string clicks;
  bool operator==(const PanelArea& other) const {
    return left == other.left && top == other.top && width == other.width &&
           height == other.height && tooltip == other.tooltip && clicks == other.clicks;
  }
  bool operator!=(const PanelArea& other) const { return !(*this == other); }
};

class PanelSession {
 public:
  virtual ~PanelSession() = default;

  // The gauge's size in gauge pixels, which the mouse is given in, and its
  // name.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual std::string Name() const = 0;
  // From the next update on, the picture is drawn at `scale` times the
  // gauge's size (the gauge itself drawn at that size, its text sharp).
  virtual void SetScale(double scale) = 0;
  // The last picture's size in pixels.
  virtual int32_t PictureWidth() const = 0;
  virtual int32_t PictureHeight() const = 0;
  // A few words of what the gauge shows now, for the window's title; empty
  // for none.
  virtual std::string Status() const = 0;
  // One line for the window's status line when something needs the user's
  // eye (a live traffic source sends no data); empty when all is well.
  virtual std::string Notice() const { return std::string(); }
  // Simulated seconds since the session started.
  virtual double Time() const = 0;

  // Moves simulated time on by `seconds` and runs every gauge update that
  // falls due. With 0 and mouse events waiting, one update at the same time
  // takes them (so that a paused panel still answers the mouse), as does a
  // new scale. True when an update ran and the picture may have changed.
  virtual bool Advance(double seconds) = 0;
  // Simulated seconds until the next update falls due, the time handed to
  // Advance so far counted; 0 when not known (the caller then asks again
  // at its own pace).
  virtual double UntilUpdate() const { return 0.0; }
  // Simulated seconds from one update to the next; 0 when not known.
  virtual double UpdatePeriod() const { return 0.0; }
  // Whether simulated time is held. While it runs, mouse events, sets and a
  // new scale wait for the next update that falls due, so that each is
  // delivered at an update of the simulated clock (which a recording
  // names and a replay delivers it at); while it is held, Advance(0) runs
  // an update at the same time for them, as above. Held until told.
  virtual void SetPaused(bool paused) { (void)paused; }
  // A flag that, once set, ends an Advance after the update it is in, the
  // rest of the time still owed: quitting or reading the gauge again waits
  // for one update, not for a catch-up of many. Null: none.
  virtual void SetInterrupt(const std::atomic<bool>* interrupt) { (void)interrupt; }
  // A mouse event at gauge pixels, delivered at the next update.
  virtual void Mouse(PointerEvent kind, int32_t x, int32_t y) = 0;
  // The picture of the last update, PictureWidth() by PictureHeight(), each
  // 0xAARRGGBB (bytes B, G, R, A in memory), top row first.
  virtual const std::vector<uint32_t>& Picture() = 0;
  // The cursor and the tooltip (empty: none) of the area at a gauge pixel.
  virtual PanelCursor CursorAt(int32_t x, int32_t y) const = 0;
  virtual std::string TooltipAt(int32_t x, int32_t y) const = 0;

  // The gauge file the session runs.
  virtual const std::string& Path() const = 0;
  // The files the running gauge is read from: the gauge file, then the
  // bitmaps it names. A change to any of them is a reason to read it again.
  virtual std::vector<std::string> Files() const { return {Path()}; }
  // Opens or closes the panel's window `number` (1 to 9, Shift+1..9), for
  // a session of a whole panel; nothing for one gauge.
  virtual void ToggleWindow(int number) { (void)number; }
  // Reads the gauge file again. When it no longer reads, the session keeps
  // running the last good gauge and `errors` says why, one line each.
  virtual bool Reload(std::string& errors) = 0;

  // What a gauge author looks at; a session without a gauge of its own has
  // none of it.
  // The variables the gauge reads and writes, as the last update left them.
  virtual std::vector<WatchedVariable> Watched() const { return {}; }
  // Sets a variable at the next update as an events file's line does:
  // `line` is the line without its time, "set L:NAME VALUE" or
  // "set A:NAME VALUE [UNIT]". False with `error` when it does not read.
  virtual bool Set(const std::string& line, std::string& error) {
    (void)line;
    error = "this session sets no variables";
    return false;
  }
  // The mouse areas that take events now, and the one of them at a gauge
  // pixel (the one the mouse goes to), -1 for none.
  virtual std::vector<PanelArea> Areas() const { return {}; }
  virtual int32_t AreaIndexAt(int32_t x, int32_t y) const {
    (void)x;
    (void)y;
    return -1;
  }
  // While on, the session keeps every event it delivers (mouse events and
  // sets) as a line of an events file, with the time of the update that
  // took it; TakeDelivered hands over those kept since the last call.
  virtual void SetRecording(bool on) { (void)on; }
  virtual std::vector<std::string> TakeDelivered() { return {}; }
};

}  // namespace sim
