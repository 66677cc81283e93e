// The six entries of the host's panel-services table that the module uses.
//
// The host writes the table's address into the exported ImportTable record
// when it loads the module; every call here reads it from there afresh. An
// entry is found at byte offset N on win32, at element N / 4 on linux. When
// the host has written no table, calls do nothing and answer zero.
#pragma once

#include <cstdint>

#include "host/token_variable.h"

namespace PanelServices {

// Element index in the table of each entry used (byte offset / 4).
constexpr int kRefreshTokenVariable = 0xA0 / 4;
constexpr int kNamedVariableId = 0xD0 / 4;
constexpr int kReadNamedVariable = 0xD4 / 4;
constexpr int kWriteNamedVariable = 0xDC / 4;
constexpr int kRegisterCallback = 0x130 / 4;
constexpr int kFindCallback = 0x134 / 4;
constexpr int kMinimumEntries = 78;

// On return the record's value holds the token's current value.
void RefreshTokenVariable(TokenVariable* variable);
// Id of a panel (local) variable; valid while the module is loaded.
int32_t NamedVariableId(const char* name);
double ReadNamedVariable(int32_t id);
void WriteNamedVariable(int32_t id, double value);
// Hands an object to gauges that name it; a null object removes the name.
void RegisterCallback(const char* name, void* object);
// A registered object, or null.
void* FindCallback(const char* name);

}  // namespace PanelServices
