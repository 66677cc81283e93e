// A stand-in for the host's traffic service that answers from tables and
// records every call. Its slots are declared here on their own, in the
// host's order, so that a slot the module gets wrong shows up as a wrong or
// missing call.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calling_convention.h"

class RecordingTrafficService {
 public:
  virtual void VELMARA_THISCALL NeverCalled0() { Unexpected(0); }
  virtual void VELMARA_THISCALL NeverCalled1() { Unexpected(1); }
  virtual void VELMARA_THISCALL NeverCalled2() { Unexpected(2); }
  virtual void VELMARA_THISCALL NeverCalled3() { Unexpected(3); }
  virtual void VELMARA_THISCALL NeverCalled4() { Unexpected(4); }
  virtual void VELMARA_THISCALL NeverCalled5() { Unexpected(5); }
  virtual void VELMARA_THISCALL NeverCalled6() { Unexpected(6); }
  virtual void VELMARA_THISCALL NeverCalled7() { Unexpected(7); }
  // 8
  virtual uint32_t VELMARA_THISCALL VariableId(const char* name) {
    calls.push_back("VariableId " + std::string(name));
    return IdOf(&variables, name, 100);
  }
  // 9
  virtual uint32_t VELMARA_THISCALL UnitId(const char* name) {
    calls.push_back("UnitId " + std::string(name));
    return IdOf(&units, name, 200);
  }
  // 10
  virtual uint32_t VELMARA_THISCALL ObjectsInRadius(double radiusMetres, uint32_t maxCount,
                                                    uint32_t* ids) {
    calls.push_back("ObjectsInRadius");
    radii.push_back(radiusMetres);
    maxCounts.push_back(maxCount);
    uint32_t written = 0;
    for (; written < objects.size() && written < maxCount; ++written)
      ids[written] = objects[written];
    return answer ? *answer : written;
  }
  virtual void VELMARA_THISCALL NeverCalled11() { Unexpected(11); }
  // 12
  virtual bool VELMARA_THISCALL NumberVariable(uint32_t object, uint32_t variable, uint32_t unit,
                                               double* value, int32_t zero) {
    const std::string name = NameOf(variables, variable, 100);
    calls.push_back("NumberVariable " + std::to_string(object) + " " + name + " " +
                    NameOf(units, unit, 200) + " " + std::to_string(zero));
    auto found = numbers.find({object, name});
    if (found == numbers.end()) return false;
    *value = found->second;
    return true;
  }
  // 13
  virtual bool VELMARA_THISCALL TextVariable(uint32_t object, uint32_t variable, char* buffer,
                                             uint32_t size, int32_t zero) {
    calls.push_back("TextVariable " + std::to_string(object) + " " +
                    NameOf(variables, variable, 100) + " " + std::to_string(size) + " " +
                    std::to_string(zero));
    auto found = texts.find(object);
    if (found == texts.end()) return false;
    // Raw bytes, as many as fit: a full buffer is left without a terminator.
    std::memcpy(buffer, found->second.data(), std::min<size_t>(size, found->second.size()));
    return true;
  }
  virtual void VELMARA_THISCALL NeverCalled14() { Unexpected(14); }
  // 15
  virtual int32_t VELMARA_THISCALL Mode() {
    calls.push_back("Mode");
    return mode;
  }
  // 16
  virtual const char* VELMARA_THISCALL ObjectName(uint32_t object) {
    calls.push_back("ObjectName " + std::to_string(object));
    auto found = names.find(object);
    return found != names.end() ? found->second : nullptr;
  }

  int CallsStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const auto& call : calls) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

  // What the service answers.
  int32_t mode = 0;
  std::vector<uint32_t> objects;   // ids within any radius, in answer order
  std::optional<uint32_t> answer;  // a count to answer instead of the ids written
  std::map<std::pair<uint32_t, std::string>, double> numbers;  // (object, variable) -> value
  std::map<uint32_t, std::string> texts;                       // "ATC ID" bytes, not terminated
  std::map<uint32_t, const char*> names;                       // operation 16; missing: null

  // What the module asked.
  std::vector<std::string> calls;
  std::vector<double> radii;
  std::vector<uint32_t> maxCounts;
  std::vector<std::string> variables;
  std::vector<std::string> units;

 private:
  void Unexpected(int slot) { calls.push_back("unexpected slot " + std::to_string(slot)); }
  static uint32_t IdOf(std::vector<std::string>* table, const char* name, uint32_t base) {
    table->push_back(name);
    return base + static_cast<uint32_t>(table->size() - 1);
  }
  static std::string NameOf(const std::vector<std::string>& table, uint32_t id, uint32_t base) {
    return id >= base && id - base < table.size() ? table[id - base] : "?" + std::to_string(id);
  }
};

// The object registered under "ITrafficInfo"; slot 2 answers the service.
class RegisteredTrafficObject {
 public:
  explicit RegisteredTrafficObject(RecordingTrafficService* service) : service_(service) {}
  virtual uint32_t VELMARA_THISCALL AddReference() { return ++references; }
  virtual uint32_t VELMARA_THISCALL Release() { return --references; }
  virtual void* VELMARA_THISCALL QueryByName(const char* name) {
    queried.push_back(name);
    return answersService && std::strcmp(name, "ITrafficInfo") == 0 ? service_ : nullptr;
  }

  bool answersService = true;
  uint32_t references = 1;
  std::vector<std::string> queried;

 private:
  RecordingTrafficService* service_;
};
