/*
 * Plays the simulator's side of the panel services for a module: named variables, tokens and a
 * registry of callback objects. The module calls through a table of plain functions that carry no
 * host argument, so each entry finds its host through Current(), and the newest living host
 * answers. Variable ids are one-based positions in two parallel vectors of names and values. Store
 * tells the listener of changed values, and Record logs service calls.
 */
#include "panel_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calling_convention.h"

namespace sim {

PanelHost* PanelHost::current_ = nullptr;

namespace {

// The host's view of the token record: token at 0, value at 12.
constexpr size_t kTokenOffset = 0;
constexpr size_t kValueOffset = 12;

// Host names may arrive without a terminator; the host reads a bounded
// amount, as a careful panel system would.
std::string BoundedName(const char* name) {
  // A null name becomes the empty string, and one without an end is cut at 256 bytes.
  if (name == nullptr) return std::string();
  size_t length = 0;
  while (length < 256 && name[length] != '\0') ++length;
  return std::string(name, length);
}

}  // namespace

struct PanelServiceEntries {
  static void VELMARA_STDCALL RefreshTokenVariable(void* record) {
    PanelHost* host = PanelHost::Current();
    if (host == nullptr || record == nullptr) return;
    int32_t token = 0;
    std::memcpy(&token, static_cast<char*>(record) + kTokenOffset, sizeof token);
    double value = 0.0;
    // A value given to SetToken wins over tokenSource_; with neither, the module gets 0.0.
    auto found = host->tokens_.find(token);
    if (found != host->tokens_.end()) {
      value = found->second;
    } else if (host->tokenSource_) {
      value = host->tokenSource_(token);
    }
    // Copied bytewise because offset 12 is not a multiple of 8, so the double may be unaligned.
    std::memcpy(static_cast<char*>(record) + kValueOffset, &value, sizeof value);
    host->Record("RefreshTokenVariable", std::to_string(token).c_str(), nullptr, value);
  }

  static int32_t VELMARA_STDCALL NamedVariableId(const char* name) {
    PanelHost* host = PanelHost::Current();
    if (host == nullptr) return 0;
    const std::string text = BoundedName(name);
    host->Record("NamedVariableId", text.c_str());
    return host->VariableId(text);
  }

  static double VELMARA_STDCALL ReadNamedVariable(int32_t id) {
    PanelHost* host = PanelHost::Current();
    // Ids start at 1, so id 3 is element 2. An id out of range reads as 0.0 and is not recorded.
    if (host == nullptr || id < 1 || static_cast<size_t>(id) > host->variableValues_.size()) {
      return 0.0;
    }
    const double value = host->variableValues_[static_cast<size_t>(id) - 1];
    host->Record("ReadNamedVariable", host->variableNames_[static_cast<size_t>(id) - 1].c_str(),
                 nullptr, value);
    return value;
  }

  static void VELMARA_STDCALL WriteNamedVariable(int32_t id, double value) {
    PanelHost* host = PanelHost::Current();
    if (host == nullptr || id < 1 || static_cast<size_t>(id) > host->variableValues_.size()) return;
    const std::string& name = host->variableNames_[static_cast<size_t>(id) - 1];
    host->Store(id, value, true);
    // Each accepted write is kept in order, even one that leaves the value as it was, which the
    // listener does not hear of.
    host->writes_.emplace_back(name, value);
    host->Record("WriteNamedVariable", name.c_str(), nullptr, value);
  }

  static bool VELMARA_STDCALL RegisterCallback(const char* name, void* object) {
    PanelHost* host = PanelHost::Current();
    if (host == nullptr) return false;
    const std::string text = BoundedName(name);
    host->Record("RegisterCallback", text.c_str(), object);
    host->Register(text, object);
    return true;
  }

  static void* VELMARA_STDCALL FindCallback(const char* name) {
    PanelHost* host = PanelHost::Current();
    if (host == nullptr) return nullptr;
    const std::string text = BoundedName(name);
    void* object = host->Registered(text);
    host->Record("FindCallback", text.c_str(), object);
    return object;
  }
};

PanelHost::PanelHost() {
  // Element N of the table is the entry at byte offset 4 N of the host's.
  table_[0xA0 / 4] = reinterpret_cast<void*>(&PanelServiceEntries::RefreshTokenVariable);
  // 0xD0 / 4 is element 52. The element numbers hold with 8-byte pointers too, where the byte
  // offsets are twice as large.
  table_[0xD0 / 4] = reinterpret_cast<void*>(&PanelServiceEntries::NamedVariableId);
  table_[0xD4 / 4] = reinterpret_cast<void*>(&PanelServiceEntries::ReadNamedVariable);
  table_[0xDC / 4] = reinterpret_cast<void*>(&PanelServiceEntries::WriteNamedVariable);
  table_[0x130 / 4] = reinterpret_cast<void*>(&PanelServiceEntries::RegisterCallback);
  table_[0x134 / 4] = reinterpret_cast<void*>(&PanelServiceEntries::FindCallback);
  Live().push_back(this);
  current_ = this;
}

PanelHost::~PanelHost() {
  // A panel made and dropped while another runs (a trial of a gauge's
  // clicks) hands the module's calls back to the last one still there.
  std::vector<PanelHost*>& live = Live();
  // The constructor put this host in the list, so find succeeds. With A made before B, dropping B
  // makes A current again, while dropping A leaves B current.
  live.erase(std::find(live.begin(), live.end(), this));
  current_ = live.empty() ? nullptr : live.back();
}

std::vector<PanelHost*>& PanelHost::Live() {
  // Built at first use, so it exists even for a host made during static initialisation.
  static std::vector<PanelHost*> live;
  return live;
}

int32_t PanelHost::VariableId(const std::string& name) {
  for (size_t i = 0; i < variableNames_.size(); ++i) {
    if (variableNames_[i] == name) return static_cast<int32_t>(i + 1);
  }
  // Both vectors must grow together, as one id indexes both. A new variable starts at 0.0, so
  // merely asking for an id creates it.
  variableNames_.push_back(name);
  variableValues_.push_back(0.0);
  return static_cast<int32_t>(variableNames_.size());
}

void PanelHost::SetVariable(const std::string& name, double value) {
  // Does not go through Store, so neither the listener nor writes_ learns of this value.
  variableValues_[static_cast<size_t>(VariableId(name)) - 1] = value;
}

double PanelHost::Variable(const std::string& name) const {
  for (size_t i = 0; i < variableNames_.size(); ++i) {
    if (variableNames_[i] == name) return variableValues_[i];
  }
  return 0.0;
}

double PanelHost::VariableById(int32_t id) const {
  if (id < 1 || static_cast<size_t>(id) > variableValues_.size()) return 0.0;
  return variableValues_[static_cast<size_t>(id) - 1];
}

void PanelHost::SetVariableById(int32_t id, double value) {
  if (id < 1 || static_cast<size_t>(id) > variableValues_.size()) return;
  Store(id, value, false);
}

const std::string& PanelHost::VariableName(int32_t id) const {
  static const std::string none;
  if (id < 1 || static_cast<size_t>(id) > variableNames_.size()) return none;
  return variableNames_[static_cast<size_t>(id) - 1];
}

// The caller must have checked id. The new value is in place before the listener runs, so a
// listener that reads the id sees it. Going from 0.0 to -0.0 counts as a change: the two compare
// equal, but their signs differ.
void PanelHost::Store(int32_t id, double value, bool byModule) {
  double& stored = variableValues_[static_cast<size_t>(id) - 1];
  // NaN written over NaN is no change; any other difference is, even of sign.
  const bool same = (stored == value && std::signbit(stored) == std::signbit(value)) ||
                    (std::isnan(stored) && std::isnan(value));
  stored = value;
  if (!same && listener_ != nullptr) listener_(listenerContext_, id, value, byModule);
}

void PanelHost::SetToken(int32_t token, double value) {
  tokens_[token] = value;
}

void PanelHost::Register(const std::string& name, void* object) {
  // Registering null takes the name out. The registry keeps the bare pointer and adds no reference
  // to the object.
  if (object == nullptr) {
    registry_.erase(name);
  } else {
    registry_[name] = object;
  }
}

void* PanelHost::Registered(const std::string& name) const {
  auto found = registry_.find(name);
  return found != registry_.end() ? found->second : nullptr;
}

void PanelHost::Record(const char* service, const char* name, void* object, double value) {
  if (recordCalls_) calls_.push_back(ServiceCall{service, name, object, value});
}

}  // namespace sim
