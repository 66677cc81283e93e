#include "gdiplus_layer.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdiplus_flat.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace gdiplus_layer {
namespace {

Mode mode = Mode::kForward;
uint64_t calls = 0;
int depth = 0;
bool replayable = true;

enum class Op {
  kClear,
  kSmoothing,
  kTextHint,
  kResetWorld,
  kScaleWorld,
  kTranslateWorld,
  kRotateWorld,
  kSave,
  kRestore,
  kDrawLine,
  kDrawEllipse,
  kFillEllipse,
  kDrawPolygon,
  kFillPolygon,
  kDrawString,
  kSetPenWidth,
  kCreateMatrix,
  kDeleteMatrix,
  kSetMatrix,
  kTranslateMatrix,
  kRotateMatrix,
  kTransformPoints,
  kGetFontSize,
  kFormatAlign,
};

constexpr size_t kMaxPoints = 8;
constexpr size_t kMaxText = 64;

struct Entry {
  Op op;
  const void* a = nullptr;  // graphics, or the matrix or pen called on
  const void* b = nullptr;  // pen, brush or font
  const void* c = nullptr;  // string format
  const void* d = nullptr;  // brush of a string
  std::array<float, 6> f{};
  int64_t i0 = 0;
  int64_t i1 = 0;
  std::array<PointF, kMaxPoints> points{};
  std::array<WCHAR, kMaxText> text{};
  RectF layout{};
  bool hasLayout = false;
};

std::vector<Entry>& Recording() {
  static std::vector<Entry> entries = [] {
    std::vector<Entry> reserved;
    reserved.reserve(1 << 16);
    return reserved;
  }();
  return entries;
}

void* RealSymbol(const char* name) {
#if defined(_WIN32)
  // Under Wine the module reaches the layer through its patched import
  // table (import_patch.h); the real function is gdiplus.dll's own.
  static const HMODULE gdiplus = LoadLibraryA("gdiplus.dll");
  void* address = reinterpret_cast<void*>(GetProcAddress(gdiplus, name));
#else
  void* address = dlsym(RTLD_NEXT, name);
#endif
  if (address == nullptr) {
    std::fprintf(stderr, "gdiplus layer: libgdiplus has no %s\n", name);
    std::abort();
  }
  return address;
}

#define REAL(name)                                                                 \
  ([] {                                                                            \
    static const auto real = reinterpret_cast<decltype(&name)>(RealSymbol(#name)); \
    return real;                                                                   \
  }())

// One call into the layer: counted, and recorded when it comes from outside
// libgdiplus in the recording mode.
class Call {
 public:
  Call() : outer_(depth == 0) {
    ++depth;
    if (outer_) ++calls;
  }
  ~Call() { --depth; }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  bool Stubbed() const { return outer_ && mode == Mode::kStub; }
  Entry* Record(Op op) {
    if (!outer_ || mode != Mode::kRecord) return nullptr;
    Recording().push_back(Entry{});
    Recording().back().op = op;
    return &Recording().back();
  }
  // A call that makes or deletes a resource: not part of a replayable frame.
  void Unreplayable(const char* function) {
    if (outer_ && mode == Mode::kRecord) {
      replayable = false;
      std::fprintf(stderr, "gdiplus layer: %s in the recorded frame\n", function);
    }
  }

 private:
  bool outer_;
};

// Fake handles for the stubbed mode: distinct, never dereferenced.
template <typename Handle>
Handle* FakeHandle() {
  static std::array<char, 4096> space;
  static size_t next = 0;
  next = (next + 1) % space.size();
  return reinterpret_cast<Handle*>(&space[next]);
}

void KeepPoints(Entry* e, const PointF* points, INT count) {
  const INT most = static_cast<INT>(kMaxPoints);
  const INT kept = points == nullptr || count < 0 ? 0 : count > most ? most : count;
  if (kept > 0) std::copy_n(points, kept, e->points.data());
  e->i0 = kept;
}

// Matrices and saved states of the recording, made anew on each replay.
struct Remap {
  std::vector<std::pair<const void*, GpMatrix*>> matrices;
  std::vector<std::pair<int64_t, GraphicsState>> states;
  GpMatrix* Matrix(const void* recorded) {
    for (auto& pair : matrices)
      if (pair.first == recorded) return pair.second;
    return const_cast<GpMatrix*>(static_cast<const GpMatrix*>(recorded));
  }
};

}  // namespace

void SetMode(Mode newMode) {
  mode = newMode;
}
uint64_t Calls() {
  return calls;
}
void ResetCalls() {
  calls = 0;
}
size_t RecordedCalls() {
  return Recording().size();
}
void ClearRecording() {
  Recording().clear();
  replayable = true;
}
bool RecordingReplayable() {
  return replayable;
}

void Replay() {
  static Remap remap;
  remap.matrices.clear();
  remap.states.clear();
  remap.matrices.reserve(64);
  remap.states.reserve(64);
  std::array<PointF, kMaxPoints> scratch;
  for (const Entry& e : Recording()) {
    auto* g = const_cast<GpGraphics*>(static_cast<const GpGraphics*>(e.a));
    switch (e.op) {
      case Op::kClear:
        REAL(GdipGraphicsClear)(g, static_cast<ARGB>(e.i0));
        break;
      case Op::kSmoothing:
        REAL(GdipSetSmoothingMode)(g, static_cast<SmoothingMode>(e.i0));
        break;
      case Op::kTextHint:
        REAL(GdipSetTextRenderingHint)(g, static_cast<TextRenderingHint>(e.i0));
        break;
      case Op::kResetWorld:
        REAL(GdipResetWorldTransform)(g);
        break;
      case Op::kScaleWorld:
        REAL(GdipScaleWorldTransform)(g, e.f[0], e.f[1], static_cast<GpMatrixOrder>(e.i0));
        break;
      case Op::kTranslateWorld:
        REAL(GdipTranslateWorldTransform)(g, e.f[0], e.f[1], static_cast<GpMatrixOrder>(e.i0));
        break;
      case Op::kRotateWorld:
        REAL(GdipRotateWorldTransform)(g, e.f[0], static_cast<GpMatrixOrder>(e.i0));
        break;
      case Op::kSave: {
        GraphicsState state = 0;
        REAL(GdipSaveGraphics)(g, &state);
        remap.states.emplace_back(e.i0, state);
        break;
      }
      case Op::kRestore: {
        GraphicsState state = static_cast<GraphicsState>(e.i0);
        for (auto& pair : remap.states)
          if (pair.first == e.i0) state = pair.second;
        REAL(GdipRestoreGraphics)(g, state);
        break;
      }
      case Op::kDrawLine:
        REAL(GdipDrawLine)(g, (GpPen*)e.b, e.f[0], e.f[1], e.f[2], e.f[3]);
        break;
      case Op::kDrawEllipse:
        REAL(GdipDrawEllipse)(g, (GpPen*)e.b, e.f[0], e.f[1], e.f[2], e.f[3]);
        break;
      case Op::kFillEllipse:
        REAL(GdipFillEllipse)(g, (GpBrush*)e.b, e.f[0], e.f[1], e.f[2], e.f[3]);
        break;
      case Op::kDrawPolygon:
        REAL(GdipDrawPolygon)(g, (GpPen*)e.b, e.points.data(), static_cast<INT>(e.i0));
        break;
      case Op::kFillPolygon:
        REAL(GdipFillPolygon)
        (g, (GpBrush*)e.b, e.points.data(), static_cast<INT>(e.i0), static_cast<GpFillMode>(e.i1));
        break;
      case Op::kDrawString:
        REAL(GdipDrawString)
        (g, e.text.data(), static_cast<INT>(e.i0), (const GpFont*)e.b,
         e.hasLayout ? &e.layout : nullptr, (const GpStringFormat*)e.c, (const GpBrush*)e.d);
        break;
      case Op::kSetPenWidth:
        REAL(GdipSetPenWidth)((GpPen*)e.a, e.f[0]);
        break;
      case Op::kCreateMatrix: {
        GpMatrix* matrix = nullptr;
        REAL(GdipCreateMatrix)(&matrix);
        remap.matrices.emplace_back(e.a, matrix);
        break;
      }
      case Op::kDeleteMatrix:
        REAL(GdipDeleteMatrix)(remap.Matrix(e.a));
        break;
      case Op::kSetMatrix:
        REAL(GdipSetMatrixElements)
        (remap.Matrix(e.a), e.f[0], e.f[1], e.f[2], e.f[3], e.f[4], e.f[5]);
        break;
      case Op::kTranslateMatrix:
        REAL(GdipTranslateMatrix)
        (remap.Matrix(e.a), e.f[0], e.f[1], static_cast<GpMatrixOrder>(e.i0));
        break;
      case Op::kRotateMatrix:
        REAL(GdipRotateMatrix)(remap.Matrix(e.a), e.f[0], static_cast<GpMatrixOrder>(e.i0));
        break;
      case Op::kTransformPoints:
        scratch = e.points;
        REAL(GdipTransformMatrixPoints)(remap.Matrix(e.a), scratch.data(), static_cast<INT>(e.i0));
        break;
      case Op::kFormatAlign:
        REAL(GdipSetStringFormatAlign)((GpStringFormat*)e.a, static_cast<StringAlignment>(e.i0));
        break;
      case Op::kGetFontSize: {
        REAL size = 0;
        REAL(GdipGetFontSize)((GpFont*)e.a, &size);
        break;
      }
    }
  }
}

}  // namespace gdiplus_layer

using gdiplus_layer::Call;
using gdiplus_layer::Entry;
using gdiplus_layer::FakeHandle;
using gdiplus_layer::Op;
using gdiplus_layer::RealSymbol;

namespace Gdiplus {
namespace DllExports {
extern "C" {

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  Call call;
  call.Unreplayable("GdipCreateFromHDC");
  if (call.Stubbed()) {
    *graphics = FakeHandle<GpGraphics>();
    return Ok;
  }
  return REAL(GdipCreateFromHDC)(hdc, graphics);
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  Call call;
  call.Unreplayable("GdipDeleteGraphics");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeleteGraphics)(graphics);
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kClear)) {
    e->a = graphics;
    e->i0 = color;
  }
  return REAL(GdipGraphicsClear)(graphics, color);
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode value) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kSmoothing)) {
    e->a = graphics;
    e->i0 = value;
  }
  return REAL(GdipSetSmoothingMode)(graphics, value);
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kTextHint)) {
    e->a = graphics;
    e->i0 = hint;
  }
  return REAL(GdipSetTextRenderingHint)(graphics, hint);
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kResetWorld)) e->a = graphics;
  return REAL(GdipResetWorldTransform)(graphics);
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kScaleWorld)) {
    e->a = graphics;
    e->f = {sx, sy};
    e->i0 = order;
  }
  return REAL(GdipScaleWorldTransform)(graphics, sx, sy, order);
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kTranslateWorld)) {
    e->a = graphics;
    e->f = {dx, dy};
    e->i0 = order;
  }
  return REAL(GdipTranslateWorldTransform)(graphics, dx, dy, order);
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kRotateWorld)) {
    e->a = graphics;
    e->f = {angle};
    e->i0 = order;
  }
  return REAL(GdipRotateWorldTransform)(graphics, angle, order);
}

GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
  Call call;
  if (call.Stubbed()) {
    *state = 1;
    return Ok;
  }
  const GpStatus status = REAL(GdipSaveGraphics)(graphics, state);
  if (Entry* e = call.Record(Op::kSave)) {
    e->a = graphics;
    e->i0 = *state;
  }
  return status;
}

GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kRestore)) {
    e->a = graphics;
    e->i0 = state;
  }
  return REAL(GdipRestoreGraphics)(graphics, state);
}

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kDrawLine)) {
    e->a = graphics;
    e->b = pen;
    e->f = {x1, y1, x2, y2};
  }
  return REAL(GdipDrawLine)(graphics, pen, x1, y1, x2, y2);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                         REAL height) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kDrawEllipse)) {
    e->a = graphics;
    e->b = pen;
    e->f = {x, y, width, height};
  }
  return REAL(GdipDrawEllipse)(graphics, pen, x, y, width, height);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                         REAL height) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kFillEllipse)) {
    e->a = graphics;
    e->b = brush;
    e->f = {x, y, width, height};
  }
  return REAL(GdipFillEllipse)(graphics, brush, x, y, width, height);
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kDrawPolygon)) {
    e->a = graphics;
    e->b = pen;
    gdiplus_layer::KeepPoints(e, points, count);
  }
  return REAL(GdipDrawPolygon)(graphics, pen, points, count);
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count,
                         GpFillMode fillMode) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kFillPolygon)) {
    e->a = graphics;
    e->b = brush;
    gdiplus_layer::KeepPoints(e, points, count);
    e->i1 = fillMode;
  }
  return REAL(GdipFillPolygon)(graphics, brush, points, count, fillMode);
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                        const RectF* layout, const GpStringFormat* format, const GpBrush* brush) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kDrawString)) {
    e->a = graphics;
    e->b = font;
    e->c = format;
    e->d = brush;
    INT kept = 0;
    const INT limit = static_cast<INT>(gdiplus_layer::kMaxText) - 1;
    while (text != nullptr && kept < limit && (length < 0 ? text[kept] != 0 : kept < length)) {
      e->text[kept] = text[kept];
      ++kept;
    }
    e->i0 = kept;
    e->hasLayout = layout != nullptr;
    if (layout != nullptr) e->layout = *layout;
  }
  return REAL(GdipDrawString)(graphics, text, length, font, layout, format, brush);
}

GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  Call call;
  call.Unreplayable("GdipCreatePen2");
  if (call.Stubbed()) {
    *pen = FakeHandle<GpPen>();
    return Ok;
  }
  return REAL(GdipCreatePen2)(brush, width, unit, pen);
}

GpStatus GdipDeletePen(GpPen* pen) {
  Call call;
  call.Unreplayable("GdipDeletePen");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeletePen)(pen);
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kSetPenWidth)) {
    e->a = pen;
    e->f = {width};
  }
  return REAL(GdipSetPenWidth)(pen, width);
}

GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count) {
  Call call;
  call.Unreplayable("GdipSetPenDashArray");
  if (call.Stubbed()) return Ok;
  return REAL(GdipSetPenDashArray)(pen, dashes, count);
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  Call call;
  call.Unreplayable("GdipCreateSolidFill");
  if (call.Stubbed()) {
    *brush = FakeHandle<GpSolidFill>();
    return Ok;
  }
  return REAL(GdipCreateSolidFill)(color, brush);
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  Call call;
  call.Unreplayable("GdipDeleteBrush");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeleteBrush)(brush);
}

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                      GpFontFamily** family) {
  Call call;
  call.Unreplayable("GdipCreateFontFamilyFromName");
  if (call.Stubbed()) {
    *family = FakeHandle<GpFontFamily>();
    return Ok;
  }
  return REAL(GdipCreateFontFamilyFromName)(name, collection, family);
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
  Call call;
  call.Unreplayable("GdipGetGenericFontFamilySansSerif");
  if (call.Stubbed()) {
    *family = FakeHandle<GpFontFamily>();
    return Ok;
  }
  return REAL(GdipGetGenericFontFamilySansSerif)(family);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  Call call;
  call.Unreplayable("GdipDeleteFontFamily");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeleteFontFamily)(family);
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit,
                        GpFont** font) {
  Call call;
  call.Unreplayable("GdipCreateFont");
  if (call.Stubbed()) {
    *font = FakeHandle<GpFont>();
    return Ok;
  }
  return REAL(GdipCreateFont)(family, emSize, style, unit, font);
}

GpStatus GdipDeleteFont(GpFont* font) {
  Call call;
  call.Unreplayable("GdipDeleteFont");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeleteFont)(font);
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size) {
  Call call;
  if (call.Stubbed()) {
    *size = 10.0f;
    return Ok;
  }
  if (Entry* e = call.Record(Op::kGetFontSize)) e->a = font;
  return REAL(GdipGetFontSize)(font, size);
}

GpStatus GdipCreateStringFormat(INT attributes, LANGID language, GpStringFormat** format) {
  Call call;
  call.Unreplayable("GdipCreateStringFormat");
  if (call.Stubbed()) {
    *format = FakeHandle<GpStringFormat>();
    return Ok;
  }
  return REAL(GdipCreateStringFormat)(attributes, language, format);
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  Call call;
  call.Unreplayable("GdipDeleteStringFormat");
  if (call.Stubbed()) return Ok;
  return REAL(GdipDeleteStringFormat)(format);
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kFormatAlign)) {
    e->a = format;
    e->i0 = align;
  }
  return REAL(GdipSetStringFormatAlign)(format, align);
}

GpStatus GdipCreateMatrix(GpMatrix** matrix) {
  Call call;
  if (call.Stubbed()) {
    *matrix = FakeHandle<GpMatrix>();
    return Ok;
  }
  const GpStatus status = REAL(GdipCreateMatrix)(matrix);
  if (Entry* e = call.Record(Op::kCreateMatrix)) e->a = *matrix;
  return status;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kDeleteMatrix)) e->a = matrix;
  return REAL(GdipDeleteMatrix)(matrix);
}

GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                               REAL dy) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kSetMatrix)) {
    e->a = matrix;
    e->f = {m11, m12, m21, m22, dx, dy};
  }
  return REAL(GdipSetMatrixElements)(matrix, m11, m12, m21, m22, dx, dy);
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kTranslateMatrix)) {
    e->a = matrix;
    e->f = {dx, dy};
    e->i0 = order;
  }
  return REAL(GdipTranslateMatrix)(matrix, dx, dy, order);
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kRotateMatrix)) {
    e->a = matrix;
    e->f = {angle};
    e->i0 = order;
  }
  return REAL(GdipRotateMatrix)(matrix, angle, order);
}

GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count) {
  Call call;
  if (call.Stubbed()) return Ok;
  if (Entry* e = call.Record(Op::kTransformPoints)) {
    e->a = matrix;
    gdiplus_layer::KeepPoints(e, points, count);
  }
  return REAL(GdipTransformMatrixPoints)(matrix, points, count);
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
