// A layer over the GDI+ flat functions for the benchmarks (linux): the
// benchmark program defines the functions the module calls, so the module's
// code linked into it reaches these first. Each call from outside libgdiplus
// is counted; then it is forwarded to libgdiplus, forwarded and recorded for
// replay, or answered Ok without drawing anything (stubbed).
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdiplus_layer {

enum class Mode { kForward, kRecord, kStub };

void SetMode(Mode mode);
// Calls made from outside libgdiplus since the last reset.
uint64_t Calls();
void ResetCalls();

// The calls recorded in kRecord mode since the last clear. A recording
// holds one frame's drawing: state, transform, drawing and matrix calls.
size_t RecordedCalls();
void ClearRecording();
// False when the recording holds a call that replay cannot repeat (one
// that makes or deletes a pen, brush, font, format or graphics surface).
bool RecordingReplayable();
// The recorded calls once more, straight to libgdiplus, on the objects they
// were made on; matrices and saved states made during the recording are
// made anew.
void Replay();

}  // namespace gdiplus_layer
