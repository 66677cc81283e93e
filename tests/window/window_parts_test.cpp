// The window's parts that need no display: snapshot names that never
// overwrite a file, the speed measured over the last seconds, the gauge
// file's changes seen once a period, and the keys' one table.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "test_folder.h"
#include "window/file_watch.h"
#include "window/panel_keys.h"
#include "window/session_recorder.h"
#include "window/snapshot_name.h"
#include "window/speed_meter.h"

namespace {

namespace fs = std::filesystem;

const testing_support::TestFolder& Folder() {
  static const testing_support::TestFolder folder("window-parts");
  return folder;
}

TEST(SnapshotName, TakesTheFirstFreeNumberAndAPlainName) {
  const std::string folder = Folder().Slashed() + "shots";
  std::string error;
  EXPECT_EQ(sim::SnapshotPath(folder, "Scope", error), folder + "/Scope-001.png") << error;
  std::ofstream(folder + "/Scope-001.png") << "taken";
  // A link, even one to nothing, is a file not to write through (where the
  // system has no links for this user, a file stands in).
  std::error_code noLinks;
  fs::create_symlink(folder + "/nowhere", folder + "/Scope-002.png", noLinks);
  if (noLinks) std::ofstream(folder + "/Scope-002.png") << "taken";
  EXPECT_EQ(sim::SnapshotPath(folder, "Scope", error), folder + "/Scope-003.png");
  EXPECT_EQ(sim::SnapshotPath(folder, "../a b", error), folder + "/.._a_b-001.png");

  std::ofstream(Folder().Slashed() + "file") << "not a folder";
  EXPECT_EQ(sim::SnapshotPath(Folder().Slashed() + "file", "Scope", error), "");
  EXPECT_EQ(error, Folder().Slashed() + "file is not a folder");
}

TEST(SpeedMeter, MeasuresOverTheLastSecondsOnceASecond) {
  sim::SpeedMeter meter;
  meter.Start(10.0, 0.0);
  EXPECT_LT(meter.Achieved(), 0.0);  // not known yet
  for (int i = 0; i < 30; ++i) meter.Shown();
  EXPECT_FALSE(meter.Sample(10.5, 2.0));
  ASSERT_TRUE(meter.Sample(11.0, 4.0));
  EXPECT_DOUBLE_EQ(meter.PicturesPerSecond(), 30.0);
  EXPECT_DOUBLE_EQ(meter.Achieved(), 4.0);
  // Uneven batches even out over the samples kept.
  ASSERT_TRUE(meter.Sample(12.0, 4.0));
  EXPECT_DOUBLE_EQ(meter.Achieved(), 2.0);
  EXPECT_DOUBLE_EQ(meter.NextSample(), 13.0);
}

TEST(FileWatch, SeesAWrittenFileAtTheNextLook) {
  const std::string path = Folder().Slashed() + "gauge.xml";
  std::ofstream(path) << "<Gauge/>";
  const std::string bitmap = Folder().Slashed() + "face.bmp";
  sim::FileWatch watch;
  watch.Seen({path, bitmap}, 0.0);
  std::ofstream(path) << "<Gauge></Gauge>";
  EXPECT_FALSE(watch.Changed(0.2));  // before the next look
  EXPECT_TRUE(watch.Changed(0.5));
  EXPECT_FALSE(watch.Changed(1.0));  // seen
  fs::remove(path);
  EXPECT_TRUE(watch.Changed(1.5));  // gone
  // A bitmap the gauge names: made, then written.
  std::ofstream(bitmap) << "BM";
  EXPECT_TRUE(watch.Changed(2.0));
  EXPECT_FALSE(watch.Changed(2.5));
  std::ofstream(bitmap) << "BMBM";
  EXPECT_TRUE(watch.Changed(3.0));
  fs::remove(bitmap);
}

std::string Text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A recording is written as it goes, never over a file of the user's, and
// ends where an events file could no longer be read.
TEST(SessionRecorder, WritesOnlyItsOwnFilesUpToWhatAnEventsFileHolds) {
  const std::string mine = Folder().Slashed() + "session.events";
  const std::string theirs = Folder().Slashed() + "notes.txt";
  std::ofstream(theirs) << "my notes";
  sim::SessionRecorder recorder;
  std::string error;
  EXPECT_FALSE(recorder.Start(theirs, "Probe.xml", error));
  EXPECT_EQ(error, theirs + " is there and is no recording: it is left as it is");
  EXPECT_EQ(Text(theirs), "my notes");
  EXPECT_FALSE(recorder.Start(Folder().Slashed() + "..", "Probe.xml", error));
  EXPECT_FALSE(recorder.Active());

  ASSERT_TRUE(recorder.Start(mine, "Probe.xml", error)) << error;
  ASSERT_TRUE(recorder.Write({"0.5 left 10 20", "0.5 set L:Target 42"}, error)) << error;
  EXPECT_NE(Text(mine).find("\n0.5 left 10 20\n0.5 set L:Target 42\n"), std::string::npos)
      << "written at once";
  ASSERT_TRUE(recorder.Stop(error));
  EXPECT_EQ(Text(mine).rfind(sim::kRecordingHeader, 0), 0u);

  // A recording of its own is written over.
  ASSERT_TRUE(recorder.Start(mine, "Probe.xml", error)) << error;
  EXPECT_EQ(Text(mine).find("left"), std::string::npos);
  EXPECT_FALSE(recorder.Write({"1 move 1 2", "3600.1 move 1 2"}, error));
  EXPECT_FALSE(recorder.Active());
  EXPECT_NE(Text(mine).find("\n1 move 1 2\n"), std::string::npos);
  EXPECT_EQ(Text(mine).find("3600.1"), std::string::npos);
}

TEST(PanelKeys, EveryActionHasItsKeysAndItsLine) {
  EXPECT_EQ(sim::ActionOfKey(SDLK_q), sim::KeyAction::kQuit);
  EXPECT_EQ(sim::ActionOfKey(SDLK_ESCAPE), sim::KeyAction::kQuit);
  EXPECT_EQ(sim::ActionOfKey(SDLK_KP_PLUS), sim::KeyAction::kFaster);
  EXPECT_EQ(sim::ActionOfKey(SDLK_MINUS), sim::KeyAction::kSlower);
  EXPECT_EQ(sim::ActionOfKey(SDLK_F1), sim::KeyAction::kShowKeys);
  EXPECT_EQ(sim::ActionOfKey(SDLK_w), sim::KeyAction::kWatch);
  EXPECT_EQ(sim::ActionOfKey(SDLK_a), sim::KeyAction::kAreas);
  EXPECT_EQ(sim::ActionOfKey(SDLK_F9), sim::KeyAction::kRecord);
  EXPECT_EQ(sim::ActionOfKey(SDLK_F12), sim::KeyAction::kWindowSnapshot);
  EXPECT_EQ(sim::ActionOfKey(SDLK_9), sim::KeyAction::kToggleWindow);
  EXPECT_EQ(sim::ActionOfKey(SDLK_0), std::nullopt);
  EXPECT_EQ(sim::ActionOfKey(SDLK_x), std::nullopt);
  EXPECT_EQ(sim::KeyLines().size(), 13u);
  EXPECT_EQ(sim::KeyLines()[0], "Esc or q: quit");
  // The help's lines fit 80 columns, and name every key.
  const std::string help = sim::KeysHelp();
  size_t start = 0;
  for (size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start)) {
    EXPECT_LE(end - start, 80u) << help;
    start = end + 1;
  }
  for (const char* key :
       {"Esc or q quit", "space pause", "+ simulated", "- simulated", "F1 show", "w show",
        "Tab type", "a outline", "F9 start", "F12 save", "Shift+1..9 open"})
    EXPECT_NE(help.find(key), std::string::npos) << key << " in " << help;
}

}  // namespace
