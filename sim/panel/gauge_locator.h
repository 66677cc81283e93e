// Where the simulators look for the gauge CAB!NAME of a panel.cfg: in the
// aircraft's panel folder, then in the simulator's gauges folder; in each,
// the folder CAB/ or else the archive CAB.cab, names in any case. What is
// found is a read-only source of the gauge's files: its XML, NAME.xml, and
// the bitmaps beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_files.h"
#include "panel/panel_config.h"

namespace sim {

// A folder of gauge files, read as it is on the disk.
class GaugeFolder : public GaugeFiles {
 public:
  // The files below `path` (UTF-8), at most kMostCabFiles of them; null
  // with the reason when it cannot be listed or holds more.
  static std::unique_ptr<GaugeFolder> Open(const std::string& path, std::string& reason);

  const std::string& Where() const override { return path_; }
  const std::vector<std::string>& Names() const override { return names_; }
  bool Read(const std::string& name, std::string& bytes, std::string& reason) const override;

 private:
  std::string path_;
  std::vector<std::string> names_;
};

struct LocatedGauge {
  std::unique_ptr<GaugeFiles> files;
  std::string xml;  // the gauge's XML among them, as they spell it
};

// The files of the folder or archive CAB in the first of `places` (folders,
// in order; empty ones are passed over) that has one. Null with the reason
// when none has, when CAB is no plain name, or when the archive found is
// refused.
std::unique_ptr<GaugeFiles> LocateGaugeFiles(const std::string& cab,
                                             const std::vector<std::string>& places,
                                             std::string& reason);
// The gauge of a panel.cfg line and its XML file. False with the reason
// when it is not found, or names a C++ gauge module, which is not an XML
// gauge.
bool LocateGauge(const PanelGauge& gauge, const std::vector<std::string>& places,
                 LocatedGauge& found, std::string& reason);

}  // namespace sim
