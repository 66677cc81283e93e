#include "window/watch_panel.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "base/number_text.h"

namespace sim {

namespace {

constexpr double kFlashSeconds = 0.6;  // on the wall
constexpr int32_t kRowHeight = 24;     // a line of overlay text with its margins
constexpr int32_t kNameWidth = 236;
constexpr size_t kLongestTyped = 32;

constexpr uint32_t kText = 0xFFF0F0F0;
constexpr uint32_t kDimText = 0xFFA0A0A0;
constexpr uint32_t kPanel = 0xFF161616;
constexpr uint32_t kRow = 0xFF202020;
constexpr uint32_t kOtherRow = 0xFF2A2A2A;
constexpr uint32_t kFlash = 0xFF7A5A00;
constexpr uint32_t kEditing = 0xFF20407A;
constexpr uint32_t kFault = 0xFF801818;
constexpr uint32_t kGood = 0xFF186018;

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, uint32_t color) {
  SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                         (color >> 24) & 0xFF);
  SDL_RenderFillRect(renderer, &rect);
}

std::string ChangedText(double seconds) {
  if (seconds < 0.0) return std::string();
  char text[32];
  std::snprintf(text, sizeof text, "  at %.2f s", seconds);
  return text;
}

}  // namespace

void WatchPanel::Show(bool shown) {
  shown_ = shown;
  if (!shown) Cancel();
  dirty_ = true;
}

void WatchPanel::Take(const std::vector<WatchedVariable>& rows, double now) {
  if (rows.size() == rows_.size()) {
    bool same = true;
    for (size_t i = 0; i < rows.size() && same; ++i) same = rows[i] == rows_[i].variable;
    if (same) return;
  }
  // A gauge read again may list other variables: the edit ends.
  if (rows.size() != rows_.size()) {
    Cancel();
    rows_.resize(rows.size());
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows_[i];
    const bool same = row.variable.name == rows[i].name && row.variable.unit == rows[i].unit;
    if (same && row.variable.value != rows[i].value) row.flashUntil = now + kFlashSeconds;
    if (!same) {
      row.flashUntil = 0.0;
      if (editing_ == static_cast<int32_t>(i)) Cancel();
    }
    row.variable = rows[i];
  }
  dirty_ = true;
}

bool WatchPanel::Changed(double now) const {
  if (dirty_) return true;
  // A flash that has ended since the last drawing.
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) {
    return row.flashUntil > drawnAt_ && row.flashUntil <= now;
  });
}

double WatchPanel::NextChange(double now) const {
  double next = std::numeric_limits<double>::infinity();
  if (!shown_) return next;
  for (const Row& row : rows_) {
    if (row.flashUntil > now) next = std::min(next, row.flashUntil);
  }
  return next;
}

int32_t WatchPanel::WantedHeight() const {
  constexpr int32_t kTallest = 720;
  const int64_t rows = static_cast<int64_t>(rows_.size()) + 3;  // the header and a said line
  return static_cast<int32_t>(std::min<int64_t>(rows * kRowHeight, kTallest));
}

int32_t WatchPanel::FirstShown() const {
  return std::clamp<int32_t>(scroll_, 0,
                             std::max<int32_t>(0, static_cast<int32_t>(rows_.size()) - 1));
}

void WatchPanel::Draw(SDL_Renderer* renderer, const SDL_Rect& where, double now) {
  drawn_ = where;
  drawnAt_ = now;
  dirty_ = false;
  Fill(renderer, where, kPanel);
  const int32_t width = where.w;
  char count[96];
  std::snprintf(count, sizeof count, "watch: %zu variables", rows_.size());
  header_.Show(renderer,
               {count, "click a row (or Tab), type a value, Enter sets it, Esc leaves it"}, kText,
               kPanel, width);
  header_.Draw(renderer, where.x, where.y);
  rowsTop_ = where.y + header_.Height();
  int32_t bottom = where.y + where.h;
  if (!said_.empty()) {
    footer_.Show(renderer, {said_}, kText, fault_ ? kFault : kGood, width);
    bottom -= footer_.Height();
    footer_.Draw(renderer, where.x, bottom);
  }
  rowsShown_ = std::max<int32_t>(0, (bottom - rowsTop_) / kRowHeight);
  const int32_t first = FirstShown();
  for (int32_t i = first; i < static_cast<int32_t>(rows_.size()) && i - first < rowsShown_; ++i) {
    Row& row = rows_[static_cast<size_t>(i)];
    const uint32_t box = i == editing_          ? kEditing
                         : row.flashUntil > now ? kFlash
                         : (i % 2) != 0         ? kOtherRow
                                                : kRow;
    const int32_t y = rowsTop_ + (i - first) * kRowHeight;
    Fill(renderer, SDL_Rect{where.x, y, width, kRowHeight}, box);
    const WatchedVariable& variable = row.variable;
    const std::string name = variable.name + (variable.unit.empty() ? "" : ", " + variable.unit);
    row.name.Show(renderer, {name}, variable.settable ? kText : kDimText, box, kNameWidth, true);
    row.name.Draw(renderer, where.x, y);
    const std::string value =
        i == editing_ ? "= " + typed_ + "_" : variable.value + ChangedText(variable.changed);
    row.value.Show(renderer, {value}, kText, box, width - kNameWidth, true);
    row.value.Draw(renderer, where.x + kNameWidth, y);
  }
}

int32_t WatchPanel::RowAt(int32_t x, int32_t y) const {
  if (!shown_ || x < drawn_.x || x >= drawn_.x + drawn_.w || y < rowsTop_) return -1;
  const int32_t shown = (y - rowsTop_) / kRowHeight;
  const int32_t row = FirstShown() + shown;
  if (shown >= rowsShown_ || row >= static_cast<int32_t>(rows_.size())) return -1;
  return row;
}

void WatchPanel::Scroll(int32_t rows) {
  const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(rows_.size()) - rowsShown_);
  scroll_ = std::clamp(FirstShown() + rows, 0, last);
  dirty_ = true;
}

bool WatchPanel::Edit(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(rows_.size()) ||
      !rows_[static_cast<size_t>(row)].variable.settable)
    return false;
  editing_ = row;
  typed_.clear();
  said_.clear();
  // The row in sight.
  if (rowsShown_ > 0 && (row < FirstShown() || row >= FirstShown() + rowsShown_))
    scroll_ = std::max(0, row - rowsShown_ + 1);
  dirty_ = true;
  return true;
}

bool WatchPanel::EditNext() {
  const int32_t count = static_cast<int32_t>(rows_.size());
  for (int32_t step = 1; step <= count; ++step) {
    if (Edit((std::max(editing_, -1) + step) % count)) return true;
  }
  return false;
}

void WatchPanel::Type(const std::string& text) {
  if (editing_ < 0) return;
  for (char c : text) {
    const bool numeric =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (numeric && typed_.size() < kLongestTyped) typed_.push_back(c);
  }
  dirty_ = true;
}

void WatchPanel::Erase() {
  if (editing_ < 0 || typed_.empty()) return;
  typed_.pop_back();
  dirty_ = true;
}

void WatchPanel::Cancel() {
  if (editing_ < 0) return;
  editing_ = -1;
  typed_.clear();
  dirty_ = true;
}

std::string WatchPanel::Commit(std::string& error) {
  if (editing_ < 0) return error = "no value is being typed", std::string();
  const WatchedVariable variable = rows_[static_cast<size_t>(editing_)].variable;
  const std::string typed = typed_;
  Cancel();
  double value = 0.0;
  if (!ParseDecimal(typed, value)) {
    error = "\"" + typed + "\" is not a number";
    return std::string();
  }
  // An aircraft variable in the unit the gauge reads it in; a local one
  // takes its number as it is.
  const bool aircraft = variable.name.compare(0, 2, "A:") == 0;
  return "set " + variable.name + " " + typed +
         (aircraft && !variable.unit.empty() ? " " + variable.unit : "");
}

void WatchPanel::Said(const std::string& message, bool fault) {
  said_ = message;
  fault_ = fault;
  dirty_ = true;
}

}  // namespace sim
