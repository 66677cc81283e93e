#include "traffic/traffic_list.h"

// Placeholder until the traffic sources are in: an empty list.
TrafficList::TrafficList() {}
void TrafficList::SetRange(float) {}
void TrafficList::Refresh() {}
TrafficRecord* TrafficList::RecordAt(int32_t) { return nullptr; }
uint32_t TrafficList::TotalCount() const { return 0; }
int32_t TrafficList::LimitedMode() { return 0; }
