// The simulator's panel system as the module meets it: the panel-services
// table with its six entries, the named (local) panel variables, the token
// variables and the callback registry. One per process, as in the simulator.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {

class PanelHost {
 public:
  // Every call of a panel service, in order, for tools and tests to show.
  struct ServiceCall {
    std::string service;  // "RegisterCallback", "NamedVariableId", ...
    std::string name;     // the name passed, where there is one
    void* object = nullptr;
    double value = 0.0;
  };

  PanelHost();
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // The table whose address the host writes into a module's ImportTable.
  void* ServicesTable() { return table_.data(); }

  // Named variables: ids count from 1 in order of first look-up or set.
  int32_t VariableId(const std::string& name);
  void SetVariable(const std::string& name, double value);
  double Variable(const std::string& name) const;  // 0 when never set
  // The gauge's side of the same store, by id (from VariableId): reads and
  // writes without a look-up, so that scripts run without allocating.
  double VariableById(int32_t id) const;
  void SetVariableById(int32_t id, double value);
  const std::string& VariableName(int32_t id) const;
  // Told of every write that changes a variable, by the gauge (through
  // SetVariableById) or by the module; one listener at a time, null for none.
  using ChangeListener = void (*)(void* context, int32_t id, double value, bool byModule);
  void SetChangeListener(ChangeListener listener, void* context) {
    listener_ = listener;
    listenerContext_ = context;
  }
  // Variables the module has written, by name, in order of the writes.
  const std::vector<std::pair<std::string, double>>& Writes() const { return writes_; }

  // Token variables: a value set here, else the source's answer, else 0.
  void SetToken(int32_t token, double value);
  void SetTokenSource(std::function<double(int32_t token)> source) { tokenSource_ = source; }

  // Callback registry.
  void Register(const std::string& name, void* object);
  void* Registered(const std::string& name) const;

  const std::vector<ServiceCall>& Calls() const { return calls_; }
  void ClearCalls() {
    calls_.clear();
    writes_.clear();
  }
  void SetRecordCalls(bool record) { recordCalls_ = record; }

  // The host of this process, reached by the table's entries: the panel
  // made last of those still there.
  static PanelHost* Current() { return current_; }

 private:
  friend struct PanelServiceEntries;
  void Store(int32_t id, double value, bool byModule);
  void Record(const char* service, const char* name, void* object = nullptr, double value = 0.0);

  std::array<void*, 96> table_{};
  std::vector<std::string> variableNames_;
  std::vector<double> variableValues_;
  std::vector<std::pair<std::string, double>> writes_;
  std::map<int32_t, double> tokens_;
  std::function<double(int32_t)> tokenSource_;
  std::map<std::string, void*> registry_;
  std::vector<ServiceCall> calls_;
  bool recordCalls_ = true;
  ChangeListener listener_ = nullptr;
  void* listenerContext_ = nullptr;
  static std::vector<PanelHost*>& Live();  // in the order made
  static PanelHost* current_;
};

}  // namespace sim
