/*
 * Wraps the flat GDI+ calls behind owners of one object apiece. Creation goes through Fresh, which
 * deletes the old object and hands out the empty slot, then Made, which keeps the new object only
 * on Ok. Later calls first check that their own object and any pen, brush or font passed in exist,
 * then give the status to Note. A failure thus stays readable in LastStatus, and a later success
 * does not clear it.
 */
#include "graphics/gdiplus_objects.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace graphics {

bool SolidBrush::Create(Argb color) {
  return Made(GdipCreateSolidFill(color, Fresh()));
}

bool Pen::Create(const SolidBrush& brush, float width) {
  // Runs before the brush is tested, so a missing brush still deletes the old pen and leaves this
  // owner empty.
  GpPen** pen = Fresh();
  if (!brush.Exists()) return false;
  return Made(GdipCreatePen2(brush.Get(), width, UnitWorld, pen));
}

void Pen::SetWidth(float width) {
  if (Exists()) Note(GdipSetPenWidth(handle_, width));
}

// A null array or a count of 0 or less leaves the pen's current dashes as they are.
void Pen::SetDashArray(const float* dashes, int32_t count) {
  if (Exists() && dashes != nullptr && count > 0) Note(GdipSetPenDashArray(handle_, dashes, count));
}

bool Font::Create(const WCHAR* familyName, float sizeInPoints) {
  GpFont** font = Fresh();
  GpFontFamily* named = nullptr;
  GpFontFamily* generic = nullptr;
  // A name that is not found is an ordinary case, so its status bypasses Note and LastStatus stays
  // unchanged. Failures of the generic family or of the font itself are recorded.
  if (GdipCreateFontFamilyFromName(familyName, nullptr, &named) != Ok) named = nullptr;
  if (named == nullptr && Note(GdipGetGenericFontFamilySansSerif(&generic)) != Ok)
    generic = nullptr;
  GpFontFamily* family = named != nullptr ? named : generic;
  if (family == nullptr) return false;
  const int32_t regular = 0;
  const bool made = Made(GdipCreateFont(family, sizeInPoints, regular, UnitPoint, font));
  // Tests named and not family, which may point to the generic family that must not be deleted.
  if (named != nullptr) GdipDeleteFontFamily(named);
  return made;
}

float Font::Size() {
  Gdiplus::REAL size = 0.0f;
  // A failed query resets the size, so callers get 0 and not a partly written value.
  if (Exists() && Note(GdipGetFontSize(handle_, &size)) != Ok) size = 0.0f;
  return size;
}

bool StringFormat::Create(int32_t formatFlags, uint16_t language) {
  return Made(GdipCreateStringFormat(formatFlags, language, Fresh()));
}

void StringFormat::SetAlignment(StringAlignment alignment) {
  if (Exists()) Note(GdipSetStringFormatAlign(handle_, alignment));
}

bool Matrix::Create() {
  return Made(GdipCreateMatrix(Fresh()));
}

void Matrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  if (Exists()) Note(GdipSetMatrixElements(handle_, m11, m12, m21, m22, dx, dy));
}

void Matrix::Translate(float dx, float dy) {
  if (Exists()) Note(GdipTranslateMatrix(handle_, dx, dy, MatrixOrderPrepend));
}

// Because steps are prepended, the last one called acts first. From identity, Translate(10, 0)
// then Rotate(90) takes (1, 0) to (0, 1) and then to (10, 1).
void Matrix::Rotate(float degrees) {
  if (Exists()) Note(GdipRotateMatrix(handle_, degrees, MatrixOrderPrepend));
}

void Matrix::TransformPoints(Point* points, int32_t count) {
  if (Exists() && points != nullptr && count > 0)
    Note(GdipTransformMatrixPoints(handle_, points, count));
}

// The surface draws through the device context, so destroy it before that context is released.
bool GraphicsSurface::CreateFromDC(HDC deviceContext) {
  return Made(GdipCreateFromHDC(deviceContext, Fresh()));
}

void GraphicsSurface::ResetTransform() {
  if (Exists()) Note(GdipResetWorldTransform(handle_));
}

void GraphicsSurface::ScaleTransform(float sx, float sy) {
  if (Exists()) Note(GdipScaleWorldTransform(handle_, sx, sy, MatrixOrderPrepend));
}

// The offset is in units of the scale already set: after ScaleTransform(2, 2),
// TranslateTransform(10, 0) moves the drawing by 20.
void GraphicsSurface::TranslateTransform(float dx, float dy) {
  if (Exists()) Note(GdipTranslateWorldTransform(handle_, dx, dy, MatrixOrderPrepend));
}

void GraphicsSurface::Clear(Argb color) {
  if (Exists()) Note(GdipGraphicsClear(handle_, color));
}

void GraphicsSurface::SetSmoothingMode(Gdiplus::SmoothingMode mode) {
  if (Exists()) Note(GdipSetSmoothingMode(handle_, mode));
}

void GraphicsSurface::SetTextRenderingHint(Gdiplus::TextRenderingHint hint) {
  if (Exists()) Note(GdipSetTextRenderingHint(handle_, hint));
}

void GraphicsSurface::DrawLine(const Pen& pen, Point from, Point to) {
  if (Exists() && pen.Exists()) Note(GdipDrawLine(handle_, pen.Get(), from.X, from.Y, to.X, to.Y));
}

void GraphicsSurface::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
  if (Exists() && pen.Exists()) Note(GdipDrawEllipse(handle_, pen.Get(), x, y, width, height));
}

void GraphicsSurface::FillEllipse(const SolidBrush& brush, float x, float y, float width,
                                  float height) {
  if (Exists() && brush.Exists()) Note(GdipFillEllipse(handle_, brush.Get(), x, y, width, height));
}

void GraphicsSurface::DrawPolygon(const Pen& pen, const Point* points, int32_t count) {
  if (Exists() && pen.Exists() && points != nullptr && count > 0)
    Note(GdipDrawPolygon(handle_, pen.Get(), points, count));
}

void GraphicsSurface::FillPolygon(const SolidBrush& brush, const Point* points, int32_t count) {
  // In alternate mode, areas the outline encloses an even number of times stay unfilled.
  if (Exists() && brush.Exists() && points != nullptr && count > 0)
    Note(GdipFillPolygon(handle_, brush.Get(), points, count, FillModeAlternate));
}

namespace {
RectF EmptyLayoutAt(Point origin) {
  RectF layout;
  layout.X = origin.X;
  layout.Y = origin.Y;
  layout.Width = 0.0f;
  layout.Height = 0.0f;
  return layout;
}
}  // namespace

void GraphicsSurface::DrawString(const WCHAR* text, const Font& font, const SolidBrush& brush,
                                 Point origin) {
  if (!Exists() || text == nullptr || !font.Exists() || !brush.Exists()) return;
  const RectF layout = EmptyLayoutAt(origin);
  // A length of -1 makes GDI+ read up to the terminating zero.
  Note(GdipDrawString(handle_, text, -1, font.Get(), &layout, nullptr, brush.Get()));
}

void GraphicsSurface::DrawString(const WCHAR* text, const Font& font, const SolidBrush& brush,
                                 Point origin, const StringFormat& format) {
  if (!Exists() || text == nullptr || !font.Exists() || !brush.Exists()) return;
  const RectF layout = EmptyLayoutAt(origin);
  // The format is not tested: an empty owner passes null, and the text is drawn as in the overload
  // without a format.
  Note(GdipDrawString(handle_, text, -1, font.Get(), &layout, format.Get(), brush.Get()));
}

}  // namespace graphics
