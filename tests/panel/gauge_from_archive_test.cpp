// A gauge run from its CAB archive, never unpacked: its XML and bitmaps read
// from the archive in memory, names in any case, drawn as the same gauge
// from a folder on the disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gauge/gauge_painter.h"
#include "gauge/gauge_runtime.h"
#include "host/panel_host.h"
#include "panel/cab_archive.h"

namespace sim {
namespace {

struct Drawn {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
  std::vector<GaugeDiagnostic> said;
};

// Runs the gauge for one update and reads its picture.
template <typename Load>
Drawn Draw(Load load) {
  PanelHost panel;
  GaugeDiagnostics diagnostics("gauge");
  GaugeRuntime runtime(panel, diagnostics);
  Drawn drawn;
  EXPECT_TRUE(load(runtime));
  runtime.Tick();
  runtime.Update();
  GaugePainter painter;
  std::string error;
  EXPECT_TRUE(painter.Prepare(runtime.Model(), diagnostics, error)) << error;
  painter.Paint(runtime, {});
  drawn.width = painter.Width();
  drawn.height = painter.Height();
  painter.ReadPixels(drawn.pixels);
  drawn.said = diagnostics.All();
  return drawn;
}

std::shared_ptr<const GaugeFiles> Archive(const char* name) {
  std::string reason;
  std::shared_ptr<const GaugeFiles> archive =
      CabArchive::OpenFile(std::string(VELMARA_TEST_CABS "/") + name, reason);
  EXPECT_NE(archive, nullptr) << reason;
  return archive;
}

TEST(GaugeFromArchive, DrawsAsTheSameGaugeFromItsFolder) {
  for (const char* cab : {"Radios", "Dials"}) {
    SCOPED_TRACE(cab);
    const std::string xml = std::string(cab) == "Radios" ? "NavCom.xml" : "Dial.xml";
    std::shared_ptr<const GaugeFiles> archive = Archive((std::string(cab) + ".cab").c_str());
    ASSERT_NE(archive, nullptr);
    // The XML named in another case than the archive spells it.
    const Drawn fromArchive = Draw([&](GaugeRuntime& runtime) {
      std::string upper = xml;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return runtime.Load(archive, upper);
    });
    const Drawn fromFolder = Draw([&](GaugeRuntime& runtime) {
      return runtime.Load(std::string(VELMARA_TEST_CAB_SOURCES "/") + cab + "/" + xml);
    });
    // Sized by its bitmap, read from the archive.
    EXPECT_GT(fromArchive.width, 0);
    EXPECT_EQ(fromArchive.width, fromFolder.width);
    EXPECT_EQ(fromArchive.height, fromFolder.height);
    EXPECT_EQ(fromArchive.pixels, fromFolder.pixels);
    // Nothing to say from the archive, where names match in any case.
    EXPECT_TRUE(fromArchive.said.empty()) << fromArchive.said.front().message;
  }
  // The bitmap's own colours, black drawn as black on the gauge.
  const Drawn dial =
      Draw([](GaugeRuntime& runtime) { return runtime.Load(Archive("Dials.cab"), "Dial.xml"); });
  ASSERT_EQ(dial.width, 4);
  ASSERT_EQ(dial.height, 2);
  const std::vector<uint32_t> face = {0xFF0000, 0x00FF00, 0x000000, 0x0000FF,
                                      0x000000, 0x0000FF, 0xFF0000, 0x00FF00};
  EXPECT_EQ(dial.pixels, face);
}

TEST(GaugeFromArchive, SaysWhatItCannotRead) {
  std::shared_ptr<const GaugeFiles> archive = Archive("Dials.cab");
  PanelHost panel;
  GaugeDiagnostics diagnostics("Dials.cab");
  GaugeRuntime runtime(panel, diagnostics);
  EXPECT_FALSE(runtime.Load(archive, "Clock.xml"));
  ASSERT_EQ(diagnostics.All().size(), 1u);
  EXPECT_EQ(diagnostics.All()[0].message,
            "cannot read the gauge: " + archive->Where() + " holds no \"Clock.xml\"");
}

}  // namespace
}  // namespace sim
