#include "gdiplus_recorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "gdiplus_flat.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace recorder {
namespace {

std::vector<Call> calls;
std::map<const void*, uint32_t> brushColors;
struct PenState {
  uint32_t color = 0;
  float width = 0.0f;
};
std::map<const void*, PenState> pens;
std::map<const void*, float> fontSizes;
std::map<std::string, int32_t> refusals;
int depth = 0;

}  // namespace

// The next definition of a GDI+ function after the program's own.
void* RealSymbol(const char* name) {
  static std::map<std::string, void*> found;
  auto it = found.find(name);
  if (it != found.end()) return it->second;
  void* address = dlsym(RTLD_NEXT, name);
  if (address == nullptr) {
    std::fprintf(stderr, "recorder: libgdiplus has no %s\n", name);
    std::abort();
  }
  return found[name] = address;
}

#define LIBGDIPLUS(name) reinterpret_cast<decltype(&name)>(recorder::RealSymbol(#name))

namespace {

// Marks a call from outside libgdiplus; only those are noted.
struct Outer {
  Outer() : record(depth == 0) { ++depth; }
  ~Outer() { --depth; }
  bool record;
};

std::array<float, 6> WorldOf(GpGraphics* graphics) {
  std::array<float, 6> m{{1, 0, 0, 1, 0, 0}};
  if (graphics == nullptr) return m;
  GpMatrix* matrix = nullptr;
  if (LIBGDIPLUS(GdipCreateMatrix)(&matrix) != Ok) return m;
  if (LIBGDIPLUS(GdipGetWorldTransform)(graphics, matrix) == Ok)
    LIBGDIPLUS(GdipGetMatrixElements)(matrix, m.data());
  LIBGDIPLUS(GdipDeleteMatrix)(matrix);
  return m;
}

Call& Note(const char* function, const void* object, GpGraphics* graphics = nullptr) {
  Call call;
  call.function = function;
  call.object = object;
  call.transform = WorldOf(graphics);
  calls.push_back(call);
  return calls.back();
}

void NotePen(Call& call, const void* pen) {
  auto it = pens.find(pen);
  if (it == pens.end()) return;
  call.color = it->second.color;
  call.penWidth = it->second.width;
}

}  // namespace

const std::vector<Call>& Calls() {
  return calls;
}
void Clear() {
  calls.clear();
}

void Refuse(const std::string& function, int32_t status) {
  if (status == 0) {
    refusals.erase(function);
  } else {
    refusals[function] = status;
  }
}

// The status a refused function answers, or Ok.
GpStatus Refusal(const char* function) {
  auto it = refusals.find(function);
  return it == refusals.end() ? Ok : static_cast<GpStatus>(it->second);
}

std::vector<Call> CallsOf(const std::string& function) {
  std::vector<Call> found;
  for (const Call& call : calls)
    if (call.function == function) found.push_back(call);
  return found;
}

std::array<float, 2> Apply(const std::array<float, 6>& m, float x, float y) {
  return {{m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]}};
}

}  // namespace recorder

using recorder::Note;
using recorder::Outer;

namespace Gdiplus {
namespace DllExports {
extern "C" {

// Graphics surfaces.

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreateFromHDC)(hdc, graphics);
  if (outer.record) {
    recorder::Call& call = Note("GdipCreateFromHDC", hdc);
    call.created = graphics != nullptr ? *graphics : nullptr;
    call.status = status;
  }
  return status;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  Outer outer;
  if (outer.record) Note("GdipDeleteGraphics", graphics);
  return LIBGDIPLUS(GdipDeleteGraphics)(graphics);
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
  Outer outer;
  if (outer.record) Note("GdipGraphicsClear", graphics, graphics).color = color;
  return LIBGDIPLUS(GdipGraphicsClear)(graphics, color);
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  Outer outer;
  if (outer.record) Note("GdipSetSmoothingMode", graphics).integers = {mode};
  return LIBGDIPLUS(GdipSetSmoothingMode)(graphics, mode);
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
  Outer outer;
  if (outer.record) Note("GdipSetTextRenderingHint", graphics).integers = {hint};
  return LIBGDIPLUS(GdipSetTextRenderingHint)(graphics, hint);
}

// World transform.

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  Outer outer;
  if (outer.record) Note("GdipResetWorldTransform", graphics);
  return LIBGDIPLUS(GdipResetWorldTransform)(graphics);
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipScaleWorldTransform", graphics);
    call.numbers = {sx, sy};
    call.integers = {order};
  }
  return LIBGDIPLUS(GdipScaleWorldTransform)(graphics, sx, sy, order);
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipTranslateWorldTransform", graphics);
    call.numbers = {dx, dy};
    call.integers = {order};
  }
  return LIBGDIPLUS(GdipTranslateWorldTransform)(graphics, dx, dy, order);
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipRotateWorldTransform", graphics);
    call.numbers = {angle};
    call.integers = {order};
  }
  return LIBGDIPLUS(GdipRotateWorldTransform)(graphics, angle, order);
}

GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
  Outer outer;
  if (outer.record) Note("GdipSaveGraphics", graphics);
  return LIBGDIPLUS(GdipSaveGraphics)(graphics, state);
}

GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
  Outer outer;
  if (outer.record) Note("GdipRestoreGraphics", graphics).integers = {state};
  return LIBGDIPLUS(GdipRestoreGraphics)(graphics, state);
}

// Drawing.

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipDrawLine", graphics, graphics);
    call.numbers = {x1, y1, x2, y2};
    recorder::NotePen(call, pen);
  }
  return LIBGDIPLUS(GdipDrawLine)(graphics, pen, x1, y1, x2, y2);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                         REAL height) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipDrawEllipse", graphics, graphics);
    call.numbers = {x, y, width, height};
    recorder::NotePen(call, pen);
  }
  return LIBGDIPLUS(GdipDrawEllipse)(graphics, pen, x, y, width, height);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                         REAL height) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipFillEllipse", graphics, graphics);
    call.numbers = {x, y, width, height};
    call.color = recorder::brushColors[brush];
  }
  return LIBGDIPLUS(GdipFillEllipse)(graphics, brush, x, y, width, height);
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipDrawPolygon", graphics, graphics);
    for (INT i = 0; points != nullptr && i < count; ++i) {
      call.numbers.push_back(points[i].X);
      call.numbers.push_back(points[i].Y);
    }
    call.integers = {count};
    recorder::NotePen(call, pen);
  }
  return LIBGDIPLUS(GdipDrawPolygon)(graphics, pen, points, count);
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count,
                         GpFillMode fillMode) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipFillPolygon", graphics, graphics);
    for (INT i = 0; points != nullptr && i < count; ++i) {
      call.numbers.push_back(points[i].X);
      call.numbers.push_back(points[i].Y);
    }
    call.integers = {count, fillMode};
    call.color = recorder::brushColors[brush];
  }
  return LIBGDIPLUS(GdipFillPolygon)(graphics, brush, points, count, fillMode);
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                        const RectF* layout, const GpStringFormat* format, const GpBrush* brush) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipDrawString", graphics, graphics);
    if (text != nullptr) {
      for (INT i = 0; length < 0 ? text[i] != 0 : i < length; ++i) call.text.push_back(text[i]);
    }
    if (layout != nullptr) call.numbers = {layout->X, layout->Y, layout->Width, layout->Height};
    call.integers = {length, format != nullptr ? 1 : 0};
    call.created = format;
    call.color = recorder::brushColors[brush];
    call.fontSize = recorder::fontSizes[font];
  }
  return LIBGDIPLUS(GdipDrawString)(graphics, text, length, font, layout, format, brush);
}

// Pens and brushes.

GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreatePen2)(brush, width, unit, pen);
  if (outer.record) {
    recorder::Call& call = Note("GdipCreatePen2", brush);
    call.created = pen != nullptr ? *pen : nullptr;
    call.numbers = {width};
    call.integers = {unit};
    call.color = recorder::brushColors[brush];
    call.status = status;
    if (status == Ok) recorder::pens[call.created] = {call.color, width};
  }
  return status;
}

GpStatus GdipDeletePen(GpPen* pen) {
  Outer outer;
  if (outer.record) {
    Note("GdipDeletePen", pen);
    recorder::pens.erase(pen);
  }
  return LIBGDIPLUS(GdipDeletePen)(pen);
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipSetPenWidth", pen);
    call.numbers = {width};
    recorder::NotePen(call, pen);
    auto it = recorder::pens.find(pen);
    if (it != recorder::pens.end()) it->second.width = width;
  }
  return LIBGDIPLUS(GdipSetPenWidth)(pen, width);
}

GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipSetPenDashArray", pen);
    for (INT i = 0; dashes != nullptr && i < count; ++i) call.numbers.push_back(dashes[i]);
    call.integers = {count};
    recorder::NotePen(call, pen);
  }
  return LIBGDIPLUS(GdipSetPenDashArray)(pen, dashes, count);
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreateSolidFill)(color, brush);
  if (outer.record) {
    recorder::Call& call = Note("GdipCreateSolidFill", nullptr);
    call.created = brush != nullptr ? static_cast<GpBrush*>(*brush) : nullptr;
    call.color = color;
    call.status = status;
    if (status == Ok) recorder::brushColors[call.created] = color;
  }
  return status;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  Outer outer;
  if (outer.record) {
    Note("GdipDeleteBrush", brush);
    recorder::brushColors.erase(brush);
  }
  return LIBGDIPLUS(GdipDeleteBrush)(brush);
}

// Fonts and formats.

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                      GpFontFamily** family) {
  Outer outer;
  // Refused only for the module: libgdiplus finds its generic families by name.
  GpStatus status = outer.record ? recorder::Refusal("GdipCreateFontFamilyFromName") : Ok;
  if (status == Ok) {
    status = LIBGDIPLUS(GdipCreateFontFamilyFromName)(name, collection, family);
  } else if (family != nullptr) {
    *family = nullptr;
  }
  if (outer.record) {
    recorder::Call& call = Note("GdipCreateFontFamilyFromName", collection);
    for (int i = 0; name != nullptr && name[i] != 0; ++i) call.text.push_back(name[i]);
    call.created = family != nullptr ? *family : nullptr;
    call.status = status;
  }
  return status;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipGetGenericFontFamilySansSerif)(family);
  if (outer.record) {
    recorder::Call& call = Note("GdipGetGenericFontFamilySansSerif", nullptr);
    call.created = family != nullptr ? *family : nullptr;
    call.status = status;
  }
  return status;
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  Outer outer;
  if (outer.record) Note("GdipDeleteFontFamily", family);
  return LIBGDIPLUS(GdipDeleteFontFamily)(family);
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit,
                        GpFont** font) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreateFont)(family, emSize, style, unit, font);
  if (outer.record) {
    recorder::Call& call = Note("GdipCreateFont", family);
    call.created = font != nullptr ? *font : nullptr;
    call.numbers = {emSize};
    call.integers = {style, unit};
    call.status = status;
    if (status == Ok) recorder::fontSizes[call.created] = emSize;
  }
  return status;
}

GpStatus GdipDeleteFont(GpFont* font) {
  Outer outer;
  if (outer.record) {
    Note("GdipDeleteFont", font);
    recorder::fontSizes.erase(font);
  }
  return LIBGDIPLUS(GdipDeleteFont)(font);
}

GpStatus GdipCreateStringFormat(INT attributes, LANGID language, GpStringFormat** format) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreateStringFormat)(attributes, language, format);
  if (outer.record) {
    recorder::Call& call = Note("GdipCreateStringFormat", nullptr);
    call.created = format != nullptr ? *format : nullptr;
    call.integers = {attributes, language};
    call.status = status;
  }
  return status;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  Outer outer;
  if (outer.record) Note("GdipDeleteStringFormat", format);
  return LIBGDIPLUS(GdipDeleteStringFormat)(format);
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
  Outer outer;
  if (outer.record) Note("GdipSetStringFormatAlign", format).integers = {align};
  return LIBGDIPLUS(GdipSetStringFormatAlign)(format, align);
}

// Matrices.

GpStatus GdipCreateMatrix(GpMatrix** matrix) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipCreateMatrix)(matrix);
  if (outer.record)
    Note("GdipCreateMatrix", nullptr).created = matrix != nullptr ? *matrix : nullptr;
  return status;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  Outer outer;
  if (outer.record) Note("GdipDeleteMatrix", matrix);
  return LIBGDIPLUS(GdipDeleteMatrix)(matrix);
}

GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                               REAL dy) {
  Outer outer;
  if (outer.record) Note("GdipSetMatrixElements", matrix).numbers = {m11, m12, m21, m22, dx, dy};
  return LIBGDIPLUS(GdipSetMatrixElements)(matrix, m11, m12, m21, m22, dx, dy);
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL dx, REAL dy, GpMatrixOrder order) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipTranslateMatrix", matrix);
    call.numbers = {dx, dy};
    call.integers = {order};
  }
  return LIBGDIPLUS(GdipTranslateMatrix)(matrix, dx, dy, order);
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
  Outer outer;
  if (outer.record) {
    recorder::Call& call = Note("GdipRotateMatrix", matrix);
    call.numbers = {angle};
    call.integers = {order};
  }
  return LIBGDIPLUS(GdipRotateMatrix)(matrix, angle, order);
}

GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count) {
  Outer outer;
  const GpStatus status = LIBGDIPLUS(GdipTransformMatrixPoints)(matrix, points, count);
  if (outer.record) {
    recorder::Call& call = Note("GdipTransformMatrixPoints", matrix);
    for (INT i = 0; points != nullptr && i < count; ++i) {
      call.numbers.push_back(points[i].X);  // the points as transformed
      call.numbers.push_back(points[i].Y);
    }
    call.integers = {count};
  }
  return status;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
