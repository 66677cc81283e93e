#include "window/session_thread.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

namespace sim {

std::mutex& HostDrawingLock() {
  static std::mutex lock;
  return lock;
}

SessionThread::SessionThread(PanelSession& inner, std::function<void()> published)
    : inner_(inner),
      onPublished_(std::move(published)),
      path_(inner.Path()),
      period_(inner.UpdatePeriod()) {
  Look(shown_, true);
  shown_.files = inner_.Files();
  published_ = shown_;
  inner_.SetInterrupt(&interrupt_);
  thread_ = std::thread(&SessionThread::Run, this);
}

SessionThread::~SessionThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    interrupt_ = true;
  }
  changed_.notify_all();
  thread_.join();
  inner_.SetInterrupt(nullptr);
}

void SessionThread::Look(State& state, bool picture) const {
  state.width = inner_.Width();
  state.height = inner_.Height();
  state.name = inner_.Name();
  state.status = inner_.Status();
  state.time = inner_.Time();
  state.pictureWidth = inner_.PictureWidth();
  state.pictureHeight = inner_.PictureHeight();
  if (picture) state.picture = inner_.Picture();
  state.untilUpdate = inner_.UntilUpdate();
  LookAround(state, pointerX_, pointerY_);
}

void SessionThread::LookAround(State& state, int32_t pointerX, int32_t pointerY) const {
  state.cursor = inner_.CursorAt(pointerX, pointerY);
  state.tooltip = inner_.TooltipAt(pointerX, pointerY);
  state.notice = inner_.Notice();
  state.watched = inner_.Watched();
  state.areas = inner_.Areas();
  state.area = inner_.AreaIndexAt(pointerX, pointerY);
}

bool SessionThread::Advance(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  owed_ += seconds;
  const bool fresh = published_.serial != shown_.serial;
  if (fresh) {
    shown_ = published_;  // the picture is copied here, not while it is drawn
  } else {
    shown_.status = published_.status;
    shown_.time = published_.time;
    shown_.cursor = published_.cursor;
    shown_.tooltip = published_.tooltip;
    shown_.notice = published_.notice;
    shown_.watched = published_.watched;
    shown_.areas = published_.areas;
    shown_.area = published_.area;
  }
  // The lines are the window's from now on, whether the picture is new or not.
  taken_.insert(taken_.end(), delivered_.begin(), delivered_.end());
  delivered_.clear();
  if (seconds > 0.0 || !events_.empty()) changed_.notify_one();
  return fresh;
}

void SessionThread::SetScale(double scale) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (scale == scale_) return;
  scale_ = scale;
  scaleWanted_ = true;
  changed_.notify_one();
}

void SessionThread::Mouse(PointerEvent kind, int32_t x, int32_t y) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Moves that the thread has not taken yet come to the last one.
  if (kind == PointerEvent::kMove && !events_.empty() && events_.back().kind == PointerEvent::kMove)
    events_.pop_back();
  events_.push_back(Event{kind, x, y});
  pointerX_ = x;
  pointerY_ = y;
}

void SessionThread::ToggleWindow(int number) {
  std::lock_guard<std::mutex> lock(mutex_);
  toggles_.push_back(number);
  changed_.notify_one();
}

bool SessionThread::Reload(std::string& errors) {
  std::unique_lock<std::mutex> lock(mutex_);
  const uint64_t before = reloads_;
  reloadWanted_ = true;
  interrupt_ = true;
  changed_.notify_one();
  changed_.wait(lock, [&] { return reloads_ != before || stop_; });
  errors = reloadErrors_;
  shown_ = published_;
  return reloaded_;
}

bool SessionThread::Set(const std::string& line, std::string& error) {
  std::unique_lock<std::mutex> lock(mutex_);
  sets_.push_back(line);
  const uint64_t mine = ++setsAsked_;
  interrupt_ = true;  // a catch-up ends: the value is set at the next update
  changed_.notify_one();
  changed_.wait(lock, [&] { return setsDone_ >= mine || stop_; });
  if (stop_ && setsDone_ < mine) return error = "the session has ended", false;
  error = setError_;
  return setGood_;
}

void SessionThread::SetRecording(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  recordingWanted_ = on ? 1 : 0;
  changed_.notify_one();
}

double SessionThread::UntilUpdate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (published_.untilUpdate <= 0.0) return 0.0;
  const double until = published_.untilUpdate - owed_;
  if (until > 0.0 || period_ <= 0.0) return std::max(0.0, until);
  return period_ - std::fmod(-until, period_);
}

void SessionThread::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  pausedWanted_ = paused ? 1 : 0;
  changed_.notify_one();
}

std::vector<std::string> SessionThread::TakeDelivered() {
  std::vector<std::string> taken;
  taken.swap(taken_);
  return taken;
}

void SessionThread::Run() {
  // The window's session runs on its own: an allocation that fails there
  // ends the program with the failure said, as on the main thread.
  try {
    Loop();
  } catch (const std::bad_alloc&) {
    std::fputs("panel: out of memory\n", stderr);
    std::_Exit(1);
  }
}

void SessionThread::Loop() {
  std::vector<Event> events;
  std::vector<int> toggles;
  std::vector<std::string> sets;
  std::vector<std::string> delivered;
  State state;
  for (;;) {
    double seconds = 0.0;
    double scale = 0.0;  // none asked for
    bool reload = false;
    int recording = -1;
    int paused = -1;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] {
        return stop_ || owed_ > 0.0 || !events_.empty() || !toggles_.empty() || reloadWanted_ ||
               scaleWanted_ || !sets_.empty() || recordingWanted_ >= 0 || pausedWanted_ >= 0;
      });
      if (stop_) return;
      if (scaleWanted_) scale = scale_;
      scaleWanted_ = false;
      std::swap(events, events_);
      std::swap(toggles, toggles_);
      seconds = owed_;
      owed_ = 0.0;
      reload = reloadWanted_;
      reloadWanted_ = false;
      std::swap(sets, sets_);
      recording = recordingWanted_;
      recordingWanted_ = -1;
      paused = pausedWanted_;
      pausedWanted_ = -1;
      interrupt_ = false;
      pointerX = pointerX_;
      pointerY = pointerY_;
    }
    bool reloaded = false;
    std::string errors;
    bool updated = false;
    double untilUpdate = 0.0;
    {
      std::lock_guard<std::mutex> drawing(HostDrawingLock());
      // Only time to spend: when it brings no update, there is nothing new
      // to look at (the clock ticks more often than the gauge updates).
      const bool asked = reload || scale > 0.0 || !events.empty() || !toggles.empty() ||
                         !sets.empty() || recording >= 0 || paused >= 0;
      if (reload) {
        reloaded = inner_.Reload(errors);
        updated = reloaded;
        state.files = inner_.Files();
      }
      if (paused >= 0) inner_.SetPaused(paused == 1);
      if (scale > 0.0) inner_.SetScale(scale);
      if (recording >= 0) inner_.SetRecording(recording == 1);
      for (const Event& event : events) inner_.Mouse(event.kind, event.x, event.y);
      events.clear();
      for (const int number : toggles) inner_.ToggleWindow(number);
      toggles.clear();
      // Each line answered as it is handed over, in order, before the
      // update that delivers it.
      for (const std::string& line : sets) {
        std::string error;
        const bool good = inner_.Set(line, error);
        std::lock_guard<std::mutex> lock(mutex_);
        setGood_ = good;
        setError_ = error;
        ++setsDone_;
        changed_.notify_all();
      }
      sets.clear();
      updated = inner_.Advance(seconds) || updated;
      untilUpdate = inner_.UntilUpdate();
      if (!updated && !asked) {
        std::lock_guard<std::mutex> lock(mutex_);
        published_.untilUpdate = untilUpdate;
        continue;
      }
      state.width = inner_.Width();
      state.height = inner_.Height();
      state.name = inner_.Name();
      state.status = inner_.Status();
      state.time = inner_.Time();
      LookAround(state, pointerX, pointerY);
      delivered = inner_.TakeDelivered();
      state.pictureWidth = inner_.PictureWidth();
      state.pictureHeight = inner_.PictureHeight();
      if (updated) state.picture = inner_.Picture();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // An update that drew what is shown already is no new picture: a gauge
    // that does not change leaves the window waiting. A gauge read again is
    // news even so, for its name.
    const bool fresh = updated && (reload || state.pictureWidth != published_.pictureWidth ||
                                   state.pictureHeight != published_.pictureHeight ||
                                   state.picture != published_.picture);
    const bool news = fresh || reload || state.status != published_.status ||
                      state.cursor != published_.cursor || state.tooltip != published_.tooltip ||
                      state.notice != published_.notice || state.watched != published_.watched ||
                      state.areas != published_.areas || state.area != published_.area ||
                      !delivered.empty();
    if (fresh) {
      std::swap(published_.picture, state.picture);
      published_.pictureWidth = state.pictureWidth;
      published_.pictureHeight = state.pictureHeight;
      published_.width = state.width;
      published_.height = state.height;
      published_.name = state.name;
      published_.serial = published_.serial + 1;
    }
    if (updated) {
      published_.status = state.status;
      published_.time = state.time;
    }
    published_.untilUpdate = untilUpdate;
    published_.cursor = state.cursor;
    published_.tooltip = state.tooltip;
    published_.notice = state.notice;
    std::swap(published_.watched, state.watched);
    std::swap(published_.areas, state.areas);
    published_.area = state.area;
    delivered_.insert(delivered_.end(), delivered.begin(), delivered.end());
    if (reload) {
      published_.files = state.files;
      reloaded_ = reloaded;
      reloadErrors_ = errors;
      ++reloads_;
      changed_.notify_all();
    }
    lock.unlock();
    if (news && onPublished_) onPublished_();
  }
}

}  // namespace sim
