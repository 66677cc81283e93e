#include "traffic/traffic_record.h"

void TrafficRecord::SetCallsign(const char* text) {
  size_t length = 0;
  if (text != nullptr) {
    // Bounded: the text may come from another component without a terminator.
    while (length < kCallsignSize - 1 && text[length] != '\0') {
      callsign_[length] = text[length];
      ++length;
    }
  }
  callsign_[length] = '\0';
  for (size_t i = 0; i < length; ++i) {
    callsignWide_[i] = static_cast<WCHAR>(static_cast<unsigned char>(callsign_[i]));
  }
  callsignWide_[length] = 0;
}
