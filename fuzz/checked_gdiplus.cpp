// A checking stand-in for GDI+ in the fuzzing build: the flat functions
// that the module and the simulated host call, defined in the harness so
// that nothing reaches libgdiplus. It draws nothing, which makes a frame
// cheap enough for tens of thousands of inputs a second, and it checks
// every call as GDI+ would not:
//  - every handle passed is a live object of the kind the function takes
//    (made by GDI+, not yet deleted);
//  - every coordinate, size, width, angle and matrix element is finite;
//  - every object deleted was live (deleted exactly once), and every object
//    made while one input runs is deleted by its end (GdiplusObjectsOfInput);
//  - the generic font family, which GDI+ keeps, is never deleted.
// A failed check names the function and aborts, which the fuzzer reports
// with the input. Values that GDI+ itself refuses are answered with the
// status GDI+ gives (InvalidParameter, FontFamilyNotFound, ...); matrices
// compute as GDI+'s do, since the module reads transformed points back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "gdiplus_flat.h"
#include "gdiplus_objects_of_input.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

enum class Kind { kGraphics, kPen, kBrush, kFont, kFamily, kFormat, kMatrix, kBitmap, kDc };

// The names serve only the messages of Fail. The return after the switch covers a value outside
// the enumeration.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kGraphics:
      return "graphics";
    case Kind::kPen:
      return "pen";
    case Kind::kBrush:
      return "brush";
    case Kind::kFont:
      return "font";
    case Kind::kFamily:
      return "font family";
    case Kind::kFormat:
      return "string format";
    case Kind::kMatrix:
      return "matrix";
    case Kind::kBitmap:
      return "bitmap";
    case Kind::kDc:
      return "device context";
  }
  return "object";
}

// An affine transform as GDI+ holds it: points are rows (x, y, 1) times
// [m11 m12; m21 m22; dx dy].
struct Affine {
  // The default is the identity, which is why new matrices and new graphics surfaces need no
  // further set-up.
  double m[6] = {1, 0, 0, 1, 0, 0};

  // this := first * this, where `first` is applied to points before it.
  void Prepend(const Affine& first) { *this = Product(first, *this); }
  void Append(const Affine& then) { *this = Product(*this, then); }
  // The order decides which step a point meets first. With a scale of 2 in place, prepending a
  // shift by (10, 0) takes (1, 0) to 11 and then to x = 22; appending it takes the point to 2 and
  // then to x = 12. Any order other than append counts as prepend.
  void Apply(GpMatrixOrder order, const Affine& step) {
    if (order == MatrixOrderAppend) {
      Append(step);
    } else {
      Prepend(step);
    }
  }
  // The result applies a first and then b. The missing third column is always (0, 0, 1), so b's
  // offset is added once, in the last two lines. The sum is built in a separate object, so callers
  // may pass *this as an operand and assign the result to it.
  static Affine Product(const Affine& a, const Affine& b) {
    Affine c;
    c.m[0] = a.m[0] * b.m[0] + a.m[1] * b.m[2];
    c.m[1] = a.m[0] * b.m[1] + a.m[1] * b.m[3];
    c.m[2] = a.m[2] * b.m[0] + a.m[3] * b.m[2];
    c.m[3] = a.m[2] * b.m[1] + a.m[3] * b.m[3];
    c.m[4] = a.m[4] * b.m[0] + a.m[5] * b.m[2] + b.m[4];
    c.m[5] = a.m[4] * b.m[1] + a.m[5] * b.m[3] + b.m[5];
    return c;
  }
  static Affine Translation(double dx, double dy) {
    Affine t;
    t.m[4] = dx;
    t.m[5] = dy;
    return t;
  }
  static Affine Scaling(double sx, double sy) {
    Affine s;
    s.m[0] = sx;
    s.m[3] = sy;
    return s;
  }
  // Ninety degrees gives about [0 1; -1 0], which takes (1, 0) to (0, 1): clockwise on a surface
  // whose y axis points down.
  static Affine Rotation(double degrees) {
    const double radians = degrees * 3.14159265358979323846 / 180.0;
    Affine r;
    r.m[0] = std::cos(radians);
    r.m[1] = std::sin(radians);
    r.m[2] = -r.m[1];
    r.m[3] = r.m[0];
    return r;
  }
};

// One record serves every kind of handle. Fields that a kind has no use for keep their defaults,
// and Use checks the kind before a function reads any of them.
struct Object {
  Kind kind = Kind::kGraphics;
  // Serials only grow, so comparing one with State::inputStart tells whether the object was made
  // during the running input.
  uint64_t serial = 0;
  bool keptByGdiplus = false;  // the generic family
  float size = 0.0f;           // pen width, font size
  ARGB color = 0;              // brush colour
  Affine transform;            // matrix, or a graphics surface's world transform
  int32_t width = 0;           // bitmap size
  int32_t height = 0;
  std::vector<ARGB> locked;  // a bitmap's pixels while they are locked
  bool isLocked = false;
};

// Handles are addresses of a range that nothing else uses, one per object
// ever made and never handed out again, so that a deleted handle is told
// from a live one for the whole run.
constexpr uintptr_t kFirstHandle = uintptr_t{0x5A5A} << 32;
// The handle of serial 3 lies 48 above kFirstHandle. The gap lets Use tell a real handle from an
// address that falls between two of them.
constexpr uintptr_t kHandleStep = 16;

// The live map holds exactly the objects made and not yet deleted. An unordered_map keeps
// references to its elements valid when it grows, so an Object& stays good while other objects are
// made, until its own entry is erased.
struct State {
  std::unordered_map<uintptr_t, Object> live;
  // The counter also supplies start-up tokens and saved graphics states. It starts at 1, so none
  // of these is zero.
  uint64_t nextSerial = 1;
  uint64_t inputStart = 0;  // the first serial of the running input; 0: none
  bool started = false;
  // Zero until the family is first asked for; from then on the same handle is given out for the
  // rest of the process.
  uintptr_t genericFamily = 0;
};

// The state is never freed, so calls made by destructors of static objects at process exit still
// find it.
State& Registry() {
  static State* state = new State();  // lives as long as the process
  return *state;
}

// The detail follows the text without a space, so texts that take a detail end in one. Since this
// never returns, Use needs no value to return after a failed check.
[[noreturn]] void Fail(const char* function, const char* what, const char* detail = "") {
  std::fprintf(stderr, "checked GDI+: %s: %s%s\n", function, what, detail);
  std::abort();
}

// The handle is only a number dressed as a pointer; nothing may dereference it. Serial 1 gives
// kFirstHandle + 16. A caller that has to fill in fields such as size or colour receives the new
// record through made.
template <typename Handle>
Handle* Make(Kind kind, Object** made = nullptr) {
  State& state = Registry();
  const uint64_t serial = state.nextSerial++;
  const uintptr_t handle = kFirstHandle + serial * kHandleStep;
  Object& object = state.live[handle];
  object.kind = kind;
  object.serial = serial;
  if (made != nullptr) *made = &object;
  return reinterpret_cast<Handle*>(handle);
}

// Checks for null first, then that the object is live, then its kind. The reference returned is
// good until that object is deleted.
Object& Use(const char* function, const void* handle, Kind kind) {
  if (handle == nullptr) Fail(function, "null handle for a ", KindName(kind));
  State& state = Registry();
  const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  auto found = state.live.find(value);
  if (found == state.live.end()) {
    // This only chooses the wording, as the call aborts either way. With nextSerial at 5, an
    // offset of 32 means serial 2, which was given out and is no longer live, while an offset of
    // 40 is no multiple of 16 and was never a handle. The first comparison keeps the unsigned
    // subtraction from wrapping.
    const bool once = value >= kFirstHandle && (value - kFirstHandle) % kHandleStep == 0 &&
                      (value - kFirstHandle) / kHandleStep < state.nextSerial;
    Fail(function, once ? "an object already deleted, a " : "no GDI+ object, for a ",
         KindName(kind));
  }
  if (found->second.kind != kind)
    Fail(function, "a handle of another kind, for a ", KindName(kind));
  return found->second;
}

// An optional handle: null, or a live object of the kind.
void UseOptional(const char* function, const void* handle, Kind kind) {
  if (handle != nullptr) Use(function, handle, kind);
}

// Going through Use makes a second deletion of the same handle fail there, since the first one
// erased its entry. The test for the kept family must come before the erase, which ends the life
// of the record.
void Delete(const char* function, const void* handle, Kind kind) {
  Object& object = Use(function, handle, kind);
  if (object.keptByGdiplus) Fail(function, "deletes the generic family, which GDI+ keeps");
  Registry().live.erase(reinterpret_cast<uintptr_t>(handle));
}

// Both infinities and NaN fail. Most callers check before they store a value, so that a bad one
// never gets into a record.
void Finite(const char* function, float value) {
  if (!std::isfinite(value)) Fail(function, "a coordinate, size or angle that is not finite");
}

// Functions that make an object call this before Make, so no object comes into being without a
// place for its handle.
template <typename Out>
void Writable(const char* function, Out* out) {
  if (out == nullptr) Fail(function, "null pointer for the answer");
}

// A null array fails even for a count of zero, so the callers answer counts of zero or less with
// InvalidParameter before they come here.
void FinitePoints(const char* function, const PointF* points, INT count) {
  if (points == nullptr) Fail(function, "null points");
  for (INT i = 0; i < count; ++i) {
    Finite(function, points[i].X);
    Finite(function, points[i].Y);
  }
}

// Every call but start-up needs GDI+ started.
bool Started() {
  // Functions that use a live handle without asking this are covered all the same: the first
  // objects can only come from functions that do ask, and nothing sets the flag back to false.
  return Registry().started;
}

}  // namespace

namespace fuzzing {

// Marks the next serial as the first of this input. Objects that are already live, such as those
// the host keeps between inputs, fall below the mark.
GdiplusObjectsOfInput::GdiplusObjectsOfInput() {
  Registry().inputStart = Registry().nextSerial;
}

// With a mark of 40, a graphics surface of serial 12 may stay while a pen of serial 45 is
// reported. The generic family is passed over even when this input was the first to ask for it,
// since it is kept for later ones.
GdiplusObjectsOfInput::~GdiplusObjectsOfInput() {
  State& state = Registry();
  for (const auto& [handle, object] : state.live) {
    if (object.serial >= state.inputStart && !object.keptByGdiplus)
      Fail("end of input", "never deleted: a ", KindName(object.kind));
  }
  state.inputStart = 0;
}

}  // namespace fuzzing

namespace Gdiplus {

extern "C" {

// A null token aborts, while bad start-up data is answered with a status and leaves the started
// flag as it was. Each success gives a new token, and start-up may be repeated.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                        GdiplusStartupOutput* output) {
  Writable(__func__, token);
  if (input == nullptr) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
  // Without the background thread GDI+ hands back the hooks to run it.
  if (input->SuppressBackgroundThread && output == nullptr) return InvalidParameter;
  Registry().started = true;
  *token = static_cast<ULONG_PTR>(Registry().nextSerial++);
  return Ok;
}

// The started flag and the live objects are left alone, so one user's shut-down does not
// invalidate handles that another still holds.
void GdiplusShutdown(ULONG_PTR) {}

}  // extern "C"

namespace DllExports {
extern "C" {

// Graphics surfaces.

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!Started()) return GdiplusNotInitialized;
  // Device contexts are registered only by GdipGetDC, so this must be one obtained there and not
  // yet released.
  Use(__func__, hdc, Kind::kDc);
  Writable(__func__, graphics);
  *graphics = Make<GpGraphics>(Kind::kGraphics);
  return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  Delete(__func__, graphics, Kind::kGraphics);
  return Ok;
}

// Each call registers a new device context, even for the same surface, and each has to go back
// through GdipReleaseDC or the check at the end of the input reports it.
GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc) {
  Use(__func__, graphics, Kind::kGraphics);
  Writable(__func__, hdc);
  *hdc = Make<void>(Kind::kDc);
  return Ok;
}

GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc) {
  Use(__func__, graphics, Kind::kGraphics);
  Delete(__func__, hdc, Kind::kDc);
  return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB) {
  Use(__func__, graphics, Kind::kGraphics);
  return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  Use(__func__, graphics, Kind::kGraphics);
  // A value outside 0 to 5 is answered with a status and does not abort, so a caller may go on
  // after it.
  return mode >= 0 && mode <= 5 ? Ok : InvalidParameter;
}

GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint hint) {
  Use(__func__, graphics, Kind::kGraphics);
  return hint >= 0 && hint <= 5 ? Ok : InvalidParameter;
}

// World transform.

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  Use(__func__, graphics, Kind::kGraphics).transform = Affine{};
  return Ok;
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
  Object& surface = Use(__func__, graphics, Kind::kGraphics);
  Finite(__func__, sx);
  Finite(__func__, sy);
  // The factors are widened to double here, and the product is kept in double, so a long chain of
  // steps loses little precision.
  surface.transform.Apply(order, Affine::Scaling(sx, sy));
  return Ok;
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order) {
  Object& surface = Use(__func__, graphics, Kind::kGraphics);
  Finite(__func__, dx);
  Finite(__func__, dy);
  surface.transform.Apply(order, Affine::Translation(dx, dy));
  return Ok;
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order) {
  Object& surface = Use(__func__, graphics, Kind::kGraphics);
  Finite(__func__, angle);
  surface.transform.Apply(order, Affine::Rotation(angle));
  return Ok;
}

GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  // The matrix receives a snapshot; later changes to the surface's transform do not reach it.
  const Affine world = Use(__func__, graphics, Kind::kGraphics).transform;
  Use(__func__, matrix, Kind::kMatrix).transform = world;
  return Ok;
}

GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
  Use(__func__, graphics, Kind::kGraphics);
  Writable(__func__, state);
  *state = static_cast<GraphicsState>(Registry().nextSerial++);
  return Ok;
}

GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState) {
  Use(__func__, graphics, Kind::kGraphics);
  return Ok;
}

// Drawing.

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, pen, Kind::kPen);
  for (REAL value : {x1, y1, x2, y2}) Finite(__func__, value);
  return Ok;
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width,
                         REAL height) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, pen, Kind::kPen);
  // Only finiteness is checked: a width or height that is zero or negative passes.
  for (REAL value : {x, y, width, height}) Finite(__func__, value);
  return Ok;
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width,
                         REAL height) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, brush, Kind::kBrush);
  for (REAL value : {x, y, width, height}) Finite(__func__, value);
  return Ok;
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points, INT count) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, pen, Kind::kPen);
  // The count is tested before the points, so a null array with a count of zero gets a status and
  // does not abort.
  if (count <= 0) return InvalidParameter;
  FinitePoints(__func__, points, count);
  return Ok;
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points, INT count,
                         GpFillMode fillMode) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, brush, Kind::kBrush);
  if (count <= 0 || (fillMode != FillModeAlternate && fillMode != FillModeWinding))
    return InvalidParameter;
  FinitePoints(__func__, points, count);
  return Ok;
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                        const RectF* layoutRect, const GpStringFormat* format,
                        const GpBrush* brush) {
  Use(__func__, graphics, Kind::kGraphics);
  Use(__func__, font, Kind::kFont);
  // The format is the one handle that may be null here. A null text aborts, but a null layout
  // rectangle is answered with a status.
  UseOptional(__func__, format, Kind::kFormat);
  Use(__func__, brush, Kind::kBrush);
  if (text == nullptr) Fail(__func__, "null text");
  if (layoutRect == nullptr) return InvalidParameter;
  for (REAL value : {layoutRect->X, layoutRect->Y, layoutRect->Width, layoutRect->Height})
    Finite(__func__, value);
  // A length of -1 is a terminated text; read it to its end as GDI+ does,
  // so that a missing terminator runs off the buffer for the sanitizer.
  if (length < 0) {
    // Volatile keeps the compiler from dropping a loop whose result is not used.
    volatile INT characters = 0;
    while (text[characters] != 0) characters = characters + 1;
  }
  return Ok;
}

// Pens and solid brushes.

GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  if (!Started()) return GdiplusNotInitialized;
  // The pen's record keeps only the width, so the brush may be deleted while the pen lives on.
  Use(__func__, brush, Kind::kBrush);
  Finite(__func__, width);
  Writable(__func__, pen);
  if (unit == UnitDisplay || unit < UnitWorld || unit > 6) return InvalidParameter;
  Object* made = nullptr;
  *pen = Make<GpPen>(Kind::kPen, &made);
  made->size = width;
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  Delete(__func__, pen, Kind::kPen);
  return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  Object& object = Use(__func__, pen, Kind::kPen);
  Finite(__func__, width);
  // The old width is replaced only after the check, so GdipGetPenWidth can answer only with finite
  // values.
  object.size = width;
  return Ok;
}

GpStatus GdipGetPenWidth(GpPen* pen, REAL* width) {
  const Object& object = Use(__func__, pen, Kind::kPen);
  Writable(__func__, width);
  *width = object.size;
  return Ok;
}

GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count) {
  Use(__func__, pen, Kind::kPen);
  if (dashes == nullptr || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    Finite(__func__, dashes[i]);
    // Zero and negative dashes are refused at the first one found. The pattern itself is not
    // stored.
    if (!(dashes[i] > 0.0f)) return InvalidParameter;
  }
  return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!Started()) return GdiplusNotInitialized;
  Writable(__func__, brush);
  Object* made = nullptr;
  *brush = static_cast<GpSolidFill*>(Make<GpBrush>(Kind::kBrush, &made));
  made->color = color;
  return Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
  // Solid fills are registered as plain brushes, so GdipDeleteBrush accepts them too. The casts
  // here and at creation must lead to the same address, as that address is the key in the live
  // map.
  const Object& object = Use(__func__, static_cast<GpBrush*>(brush), Kind::kBrush);
  Writable(__func__, color);
  *color = object.color;
  return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  Delete(__func__, brush, Kind::kBrush);
  return Ok;
}

// Fonts and string formats.

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection,
                                      GpFontFamily** family) {
  if (!Started()) return GdiplusNotInitialized;
  if (name == nullptr) Fail(__func__, "null family name");
  if (collection != nullptr) Fail(__func__, "a font collection, which no one made");
  Writable(__func__, family);
  // The one family installed: Tahoma, in any case of letters.
  static const char kInstalled[] = "tahoma";
  // A shorter name stops the loop at its own terminator, which matches no letter, so nothing
  // behind it is read: "Tahom" fails at index 5. A longer one such as "Tahoma2" gets through the
  // loop and fails the test after it.
  size_t i = 0;
  for (; kInstalled[i] != 0; ++i) {
    const WCHAR c = name[i];
    const WCHAR lower = c >= 'A' && c <= 'Z' ? static_cast<WCHAR>(c + ('a' - 'A')) : c;
    if (lower != static_cast<WCHAR>(kInstalled[i])) return FontFamilyNotFound;
  }
  if (name[i] != 0) return FontFamilyNotFound;
  *family = Make<GpFontFamily>(Kind::kFamily);
  return Ok;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
  if (!Started()) return GdiplusNotInitialized;
  Writable(__func__, family);
  State& state = Registry();
  // The family is made once and flagged as kept, which exempts it from the check at the end of an
  // input and makes GdipDeleteFontFamily abort on it.
  if (state.genericFamily == 0) {
    Object* made = nullptr;
    state.genericFamily = reinterpret_cast<uintptr_t>(Make<GpFontFamily>(Kind::kFamily, &made));
    made->keptByGdiplus = true;
  }
  *family = reinterpret_cast<GpFontFamily*>(state.genericFamily);
  return Ok;
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  Delete(__func__, family, Kind::kFamily);
  return Ok;
}

GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[32], LANGID) {
  Use(__func__, family, Kind::kFamily);
  Writable(__func__, name);
  const char kName[] = "Tahoma";
  // sizeof counts the terminator, so seven characters are written, well within the 32 of the
  // buffer. The generic family answers with the same name.
  for (size_t i = 0; i < sizeof kName; ++i) name[i] = static_cast<WCHAR>(kName[i]);
  return Ok;
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit,
                        GpFont** font) {
  if (!Started()) return GdiplusNotInitialized;
  Use(__func__, family, Kind::kFamily);
  Finite(__func__, emSize);
  Writable(__func__, font);
  // An em size of zero or less, a style outside 0 to 15 or an unusable unit gets a status, and no
  // font is made.
  if (!(emSize > 0.0f) || style < 0 || style > 15 || unit == UnitDisplay || unit < UnitWorld ||
      unit > 6)
    return InvalidParameter;
  Object* made = nullptr;
  *font = Make<GpFont>(Kind::kFont, &made);
  // The unit is not recorded, so GdipGetFontSize answers in whatever unit the font was made with.
  made->size = emSize;
  return Ok;
}

GpStatus GdipDeleteFont(GpFont* font) {
  Delete(__func__, font, Kind::kFont);
  return Ok;
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size) {
  const Object& object = Use(__func__, font, Kind::kFont);
  Writable(__func__, size);
  *size = object.size;
  return Ok;
}

GpStatus GdipCreateStringFormat(INT, LANGID, GpStringFormat** format) {
  if (!Started()) return GdiplusNotInitialized;
  Writable(__func__, format);
  *format = Make<GpStringFormat>(Kind::kFormat);
  return Ok;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  Delete(__func__, format, Kind::kFormat);
  return Ok;
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
  Use(__func__, format, Kind::kFormat);
  return align >= StringAlignmentNear && align <= StringAlignmentFar ? Ok : InvalidParameter;
}

// Matrices.

GpStatus GdipCreateMatrix(GpMatrix** matrix) {
  if (!Started()) return GdiplusNotInitialized;
  Writable(__func__, matrix);
  *matrix = Make<GpMatrix>(Kind::kMatrix);
  return Ok;
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  Delete(__func__, matrix, Kind::kMatrix);
  return Ok;
}

GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                               REAL dy) {
  Object& object = Use(__func__, matrix, Kind::kMatrix);
  // The array has the same order as Affine::m, so one index serves both.
  const REAL elements[6] = {m11, m12, m21, m22, dx, dy};
  for (int i = 0; i < 6; ++i) {
    Finite(__func__, elements[i]);
    object.transform.m[i] = elements[i];
  }
  return Ok;
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements) {
  const Object& object = Use(__func__, matrix, Kind::kMatrix);
  Writable(__func__, elements);
  // The elements are narrowed to float only for the answer; the matrix keeps its doubles.
  for (int i = 0; i < 6; ++i) elements[i] = static_cast<REAL>(object.transform.m[i]);
  return Ok;
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order) {
  Object& object = Use(__func__, matrix, Kind::kMatrix);
  Finite(__func__, offsetX);
  Finite(__func__, offsetY);
  object.transform.Apply(order, Affine::Translation(offsetX, offsetY));
  return Ok;
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
  Object& object = Use(__func__, matrix, Kind::kMatrix);
  Finite(__func__, angle);
  // Prepending gives a turn about a pivot: after a prepended shift by (10, 0), a prepended turn of
  // 90 degrees takes (1, 0) to (0, 1) and then to (10, 1).
  object.transform.Apply(order, Affine::Rotation(angle));
  return Ok;
}

GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count) {
  const Object& object = Use(__func__, matrix, Kind::kMatrix);
  if (count <= 0) return InvalidParameter;
  FinitePoints(__func__, points, count);
  const double* m = object.transform.m;
  for (INT i = 0; i < count; ++i) {
    // Both coordinates are read before either is written, because the new Y still needs the old X.
    // With elements 2, 0, 0, 2, 5, 0 the point (1, 3) becomes (7, 6).
    const double x = points[i].X;
    const double y = points[i].Y;
    points[i].X = static_cast<REAL>(x * m[0] + y * m[2] + m[4]);
    points[i].Y = static_cast<REAL>(x * m[1] + y * m[3] + m[5]);
  }
  return Ok;
}

// Bitmaps, for the host's canvases.

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT, PixelFormat, BYTE*,
                                   GpBitmap** bitmap) {
  if (!Started()) return GdiplusNotInitialized;
  Writable(__func__, bitmap);
  // Both sizes are positive from here on, which the bounds in GdipBitmapLockBits build on. Pixels
  // take no memory until a lock asks for them.
  if (width <= 0 || height <= 0) return InvalidParameter;
  Object* made = nullptr;
  *bitmap = static_cast<GpBitmap*>(Make<GpImage>(Kind::kBitmap, &made));
  made->width = width;
  made->height = height;
  return Ok;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  // The surface is an object of its own, to be deleted apart from the bitmap.
  Use(__func__, image, Kind::kBitmap);
  Writable(__func__, graphics);
  *graphics = Make<GpGraphics>(Kind::kGraphics);
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  const Object& object = Use(__func__, static_cast<GpImage*>(bitmap), Kind::kBitmap);
  Writable(__func__, color);
  if (x < 0 || y < 0 || x >= object.width || y >= object.height) return InvalidParameter;
  *color = 0xFF000000;  // nothing is ever drawn
  return Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* data) {
  Object& object = Use(__func__, static_cast<GpImage*>(bitmap), Kind::kBitmap);
  Writable(__func__, data);
  // There is one pixel buffer per bitmap, and a second lock would refill it under the holder of
  // the first.
  if (object.isLocked) Fail(__func__, "locks a bitmap that is locked already");
  const GpRect all{0, 0, object.width, object.height};
  const GpRect area = rect != nullptr ? *rect : all;
  // Comparing with the room left avoids the sum X + Width, which could overflow. In a bitmap 100
  // wide, X = 90 leaves 10, so a width of 20 is refused; an X beyond the edge leaves less than
  // nothing and is refused too.
  if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 ||
      area.Width > object.width - area.X || area.Height > object.height - area.Y ||
      format != PixelFormat32bppARGB || (flags & ImageLockModeRead) == 0)
    return InvalidParameter;
  object.locked.assign(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height),
                       0xFF000000);  // nothing is ever drawn
  object.isLocked = true;
  data->Width = static_cast<UINT>(area.Width);
  data->Height = static_cast<UINT>(area.Height);
  // Rows follow each other without padding at four bytes a pixel, and they are as long as the
  // locked area, not the bitmap: 200 pixels give 800 bytes.
  data->Stride = area.Width * 4;
  data->PixelFormat = format;
  // The bitmap's record owns this buffer; the caller may use the pointer only until the unlock.
  data->Scan0 = object.locked.data();
  data->Reserved = 0;
  return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data) {
  Object& object = Use(__func__, static_cast<GpImage*>(bitmap), Kind::kBitmap);
  Writable(__func__, data);
  // The caller must hand back the Scan0 it was given, unchanged, as that is how the lock is
  // recognised.
  if (!object.isLocked || data->Scan0 != object.locked.data())
    Fail(__func__, "unlocks what this bitmap did not lock");
  object.isLocked = false;
  // Whatever the caller wrote into the buffer is dropped, and the next lock starts from the same
  // fill again.
  object.locked.clear();
  return Ok;
}

GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR*, const CLSID*, const EncoderParameters*) {
  Use(__func__, image, Kind::kBitmap);
  return NotImplemented;  // the stand-in has no encoders
}

GpStatus GdipDisposeImage(GpImage* image) {
  Delete(__func__, image, Kind::kBitmap);
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
