// A panel session run on a thread of its own, for the window: gauge updates
// (the module's frames, the gauge's drawing) may take longer than a picture
// of the window may, so the window shows the last finished picture at its
// own rate while the next update is under way. Seen from the window it is a
// session like the one it wraps.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "window/panel_session.h"

namespace sim {

// Held by whoever draws with GDI+ in the host: the session's thread while it
// updates, the window while it lays text over the gauge.
std::mutex& HostDrawingLock();

class SessionThread : public PanelSession {
 public:
  // Starts the thread on `inner`, which must outlive this and be touched by
  // no one else until this is gone. `published` is called on the thread
  // whenever it has something new for Advance to take (a picture, another
  // cursor or tooltip, a reading of the gauge), so that a window with
  // nothing else to do can wait for it.
  explicit SessionThread(PanelSession& inner, std::function<void()> published = {});
  ~SessionThread() override;
  SessionThread(const SessionThread&) = delete;
  SessionThread& operator=(const SessionThread&) = delete;

  int32_t Width() const override { return shown_.width; }
  int32_t Height() const override { return shown_.height; }
  std::string Name() const override { return shown_.name; }
  void SetScale(double scale) override;
  int32_t PictureWidth() const override { return shown_.pictureWidth; }
  int32_t PictureHeight() const override { return shown_.pictureHeight; }
  std::string Status() const override { return shown_.status; }
  double Time() const override { return shown_.time; }
  // Hands the time to the thread, and takes its newest picture: true when
  // there was one since the last call that differs from the one before.
  bool Advance(double seconds) override;
  void Mouse(PointerEvent kind, int32_t x, int32_t y) override;
  const std::vector<uint32_t>& Picture() override { return shown_.picture; }
  // Of the last position given to Mouse, as the thread last looked it up.
  PanelCursor CursorAt(int32_t, int32_t) const override { return shown_.cursor; }
  std::string TooltipAt(int32_t, int32_t) const override { return shown_.tooltip; }
  std::string Notice() const override { return shown_.notice; }
  const std::string& Path() const override { return path_; }
  std::vector<std::string> Files() const override { return shown_.files; }
  // Waits for the thread to read the gauge again.
  bool Reload(std::string& errors) override;
  // Hands the toggle to the thread, for its next update.
  void ToggleWindow(int number) override;
  std::vector<WatchedVariable> Watched() const override { return shown_.watched; }
  // Waits for the thread to hand the line to the session, which delivers
  // it at its next update.
  bool Set(const std::string& line, std::string& error) override;
  std::vector<PanelArea> Areas() const override { return shown_.areas; }
  // Of the last position given to Mouse, as the thread last looked it up.
  int32_t AreaIndexAt(int32_t, int32_t) const override { return shown_.area; }
  void SetRecording(bool on) override;
  void SetPaused(bool paused) override;
  // As the thread last found it, less the time handed since: when that
  // makes an update due, until the one after it.
  double UntilUpdate() const override;
  double UpdatePeriod() const override { return period_; }
  // The lines the thread has taken from the session by the last Advance.
  std::vector<std::string> TakeDelivered() override;

 private:
  struct State {
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
    std::string status;
    double time = 0.0;
    std::vector<uint32_t> picture;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    PanelCursor cursor = PanelCursor::kNormal;
    std::string tooltip;
    std::string notice;
    std::vector<std::string> files;  // read at the start and after each reload
    uint64_t serial = 0;             // of the picture
    std::vector<WatchedVariable> watched;
    std::vector<PanelArea> areas;
    int32_t area = -1;
    double untilUpdate = 0.0;
  };
  struct Event {
    PointerEvent kind;
    int32_t x;
    int32_t y;
  };

  // The thread's body: Loop, an allocation that fails ending the program.
  void Run();
  void Loop();
  // The inner session's state; the picture too when `picture`.
  void Look(State& state, bool picture) const;
  // What the inner session shows besides its picture, into `state`.
  void LookAround(State& state, int32_t pointerX, int32_t pointerY) const;

  PanelSession& inner_;
  const std::function<void()> onPublished_;
  const std::string path_;
  const double period_;
  State shown_;  // the window's thread only

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable changed_;
  State published_;
  double owed_ = 0.0;
  std::vector<Event> events_;
  std::vector<int> toggles_;  // windows to open or close
  int32_t pointerX_ = -1;
  int32_t pointerY_ = -1;
  double scale_ = 1.0;
  bool scaleWanted_ = false;
  bool reloadWanted_ = false;
  std::vector<std::string> sets_;  // lines for the session's Set
  uint64_t setsDone_ = 0;          // of the lines handed over, in order
  uint64_t setsAsked_ = 0;
  std::string setError_;  // of the last line handed over
  bool setGood_ = false;
  int recordingWanted_ = -1;            // 0 or 1 to hand to the session; -1 none
  int pausedWanted_ = -1;               // the same for SetPaused
  std::vector<std::string> delivered_;  // by the session, for Advance to take
  std::vector<std::string> taken_;      // the window's thread only: for TakeDelivered
  uint64_t reloads_ = 0;
  bool reloaded_ = false;
  std::string reloadErrors_;
  bool stop_ = false;
  // Set with stop_ or reloadWanted_: the inner session's catch-up ends.
  std::atomic<bool> interrupt_{false};
  std::thread thread_;
};

}  // namespace sim
