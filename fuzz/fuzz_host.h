// The simulated host for the harnesses, in-process: one panel system for the
// whole run, the module's code linked in and initialised through its
// exported records, an element canvas to draw on, and a traffic service whose
// every answer the fuzzer chooses.
#pragma once

#include <cstdint>
#include <vector>

#include "calling_convention.h"
#include "fuzz_input.h"
#include "host/element_objects.h"
#include "host/module_objects.h"
#include "host/panel_host.h"
#include "windows_api.h"

namespace fuzzing {

// The host's ITrafficInfo, registered under that name; QueryByName answers
// the object itself. Every answer comes from the current input.
class FuzzTrafficService {
 public:
  virtual uint32_t VELMARA_THISCALL AddReference() { return 1; }            // 0
  virtual uint32_t VELMARA_THISCALL Release() { return 1; }                 // 1
  virtual void* VELMARA_THISCALL QueryByName(const char*) { return this; }  // 2
  virtual void VELMARA_THISCALL Unused3() {}                                // 3
  virtual void VELMARA_THISCALL Unused4() {}                                // 4
  virtual void VELMARA_THISCALL Unused5() {}                                // 5
  virtual void VELMARA_THISCALL Unused6() {}                                // 6
  virtual void VELMARA_THISCALL Unused7() {}                                // 7
  virtual uint32_t VELMARA_THISCALL VariableId(const char* name);           // 8
  virtual uint32_t VELMARA_THISCALL UnitId(const char* name);               // 9
  virtual uint32_t VELMARA_THISCALL ObjectsInRadius(double radiusMetres,    // 10
                                                    uint32_t maxCount, uint32_t* ids);
  virtual void VELMARA_THISCALL Unused11() {}                                       // 11
  virtual bool VELMARA_THISCALL NumberVariable(uint32_t object, uint32_t variable,  // 12
                                               uint32_t unit, double* value, int32_t zero);
  virtual bool VELMARA_THISCALL TextVariable(uint32_t object, uint32_t variable,  // 13
                                             char* buffer, uint32_t size, int32_t zero);
  virtual void VELMARA_THISCALL Unused14() {}                        // 14
  virtual int32_t VELMARA_THISCALL Mode();                           // 15
  virtual const char* VELMARA_THISCALL ObjectName(uint32_t object);  // 16

  // The input the answers come from; null answers as an empty sky.
  void Use(FuzzInput* input) { input_ = input; }
  // Answers with sane aircraft around the user only: the harnesses that fuzz
  // something else still get targets to plot and pick.
  void SetTame(bool tame) { tame_ = tame; }

 private:
  FuzzInput* input_ = nullptr;
  bool tame_ = false;
  std::vector<char> name_;
};

class FuzzHost {
 public:
  static FuzzHost& Instance();

  sim::PanelHost& Panel() { return panel_; }
  FuzzTrafficService& Service() { return service_; }
  // A small canvas: element sizes passed to Draw are independent of it.
  HDC DeviceContext(int which) const { return which == 0 ? first_ : second_; }

  // The module's start-up and shut-down through its Linkage record.
  void InitializeModule();
  void ShutdownModule();

  // Every variable and token the module reads, to fixed values, so that an
  // input runs alike whatever the inputs before it left behind.
  void ResetVariables();
  void RegisterService(bool registered);

 private:
  FuzzHost();

  sim::PanelHost panel_;
  FuzzTrafficService service_;
  HDC first_ = nullptr;
  HDC second_ = nullptr;
};

// One aircraft panel with one gauge and two elements, created when the
// module is initialised and released in the host's order at the end.
class ScopeElements {
 public:
  ScopeElements();
  ~ScopeElements();
  ScopeElements(const ScopeElements&) = delete;
  ScopeElements& operator=(const ScopeElements&) = delete;

  bool Exist() const { return static_cast<bool>(drawables_[1]); }
  sim::HostDrawParameters& Parameters() { return parameters_; }
  // A frame on one of the elements, on one of the host's two canvases.
  void Draw(int element, int canvas, int32_t width, int32_t height, bool withParameters);
  void UpdateGauge() { gauge_.Update(); }

 private:
  sim::AircraftCallbackHandle aircraft_;
  sim::GaugeCallbackHandle gauge_;
  sim::DrawableHandle drawables_[2];
  sim::HostDrawParameters parameters_;
};

// Sets one drawing parameter to a value of any of the three types, or none.
void SetDrawParameter(FuzzInput& input, sim::HostDrawParameters& parameters);

// The named variables and tokens that a frame reads.
extern const char* const kVariableNames[7];
extern const int32_t kTokens[5];

}  // namespace fuzzing
