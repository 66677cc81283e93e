/*
 * Forwards each call to a function in the host's table, looked up by index and cast to its
 * signature. The lookup is repeated on every call, so a table written later is picked up without
 * any setup here.
 */
#include "host/panel_services.h"

#include "calling_convention.h"
#include "module/module_records.h"

namespace PanelServices {
namespace {

using RefreshTokenVariableEntry = void(VELMARA_STDCALL*)(TokenVariable*);
using NamedVariableIdEntry = int32_t(VELMARA_STDCALL*)(const char*);
using ReadNamedVariableEntry = double(VELMARA_STDCALL*)(int32_t);
using WriteNamedVariableEntry = void(VELMARA_STDCALL*)(int32_t, double);
using RegisterCallbackEntry = bool(VELMARA_STDCALL*)(const char*, void*);
using FindCallbackEntry = void*(VELMARA_STDCALL*)(const char*);

// The entry at `index` of the table the host wrote into ImportTable, or null.
template <typename Entry>
Entry EntryAt(int index) {
  void* const* table = static_cast<void* const*>(ImportTable.table);
  if (table == nullptr) return nullptr;
  // The index counts pointers, not bytes: 0xD4 / 4 reads element 53. A null element comes back as
  // null, so the callers treat it like a missing table.
  return reinterpret_cast<Entry>(table[index]);
}

}  // namespace

void RefreshTokenVariable(TokenVariable* variable) {
  if (auto entry = EntryAt<RefreshTokenVariableEntry>(kRefreshTokenVariable)) entry(variable);
}

int32_t NamedVariableId(const char* name) {
  auto entry = EntryAt<NamedVariableIdEntry>(kNamedVariableId);
  // A caller that keeps the id should ask only once the table is in place, or it keeps this 0.
  return entry != nullptr ? entry(name) : 0;
}

double ReadNamedVariable(int32_t id) {
  auto entry = EntryAt<ReadNamedVariableEntry>(kReadNamedVariable);
  return entry != nullptr ? entry(id) : 0.0;
}

void WriteNamedVariable(int32_t id, double value) {
  if (auto entry = EntryAt<WriteNamedVariableEntry>(kWriteNamedVariable)) entry(id, value);
}

void RegisterCallback(const char* name, void* object) {
  // The host's bool answer is dropped, so callers cannot tell whether the name was registered.
  if (auto entry = EntryAt<RegisterCallbackEntry>(kRegisterCallback)) entry(name, object);
}

void* FindCallback(const char* name) {
  auto entry = EntryAt<FindCallbackEntry>(kFindCallback);
  return entry != nullptr ? entry(name) : nullptr;
}

}  // namespace PanelServices
