#include "graphics/gdiplus_objects.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace graphics {

// Brush.

bool SolidBrush::Create(Argb color) {
  Destroy();
  return Note(GdipCreateSolidFill(color, &brush_)) == Ok && brush_ != nullptr;
}

void SolidBrush::Destroy() {
  if (brush_ != nullptr) GdipDeleteBrush(brush_);
  brush_ = nullptr;
}

// Pen.

bool Pen::Create(const SolidBrush& brush, float width) {
  Destroy();
  if (!brush.Exists()) return false;
  return Note(GdipCreatePen2(brush.Get(), width, UnitWorld, &pen_)) == Ok && pen_ != nullptr;
}

void Pen::Destroy() {
  if (pen_ != nullptr) GdipDeletePen(pen_);
  pen_ = nullptr;
}

void Pen::SetWidth(float width) {
  if (pen_ != nullptr) Note(GdipSetPenWidth(pen_, width));
}

void Pen::SetDashArray(const float* dashes, int32_t count) {
  if (pen_ != nullptr && dashes != nullptr && count > 0)
    Note(GdipSetPenDashArray(pen_, dashes, count));
}

// Font.

bool Font::Create(const WCHAR* familyName, float sizeInPoints) {
  Destroy();
  if (GdipCreateFontFamilyFromName(familyName, nullptr, &family_) != Ok || family_ == nullptr) {
    family_ = nullptr;
    if (Note(GdipGetGenericFontFamilySansSerif(&family_)) != Ok) family_ = nullptr;
  }
  if (family_ == nullptr) return false;
  const int32_t regular = 0;
  return Note(GdipCreateFont(family_, sizeInPoints, regular, UnitPoint, &font_)) == Ok &&
         font_ != nullptr;
}

void Font::Destroy() {
  if (font_ != nullptr) GdipDeleteFont(font_);
  if (family_ != nullptr) GdipDeleteFontFamily(family_);
  font_ = nullptr;
  family_ = nullptr;
}

float Font::Size() {
  REAL size = 0.0f;
  if (font_ != nullptr && Note(GdipGetFontSize(font_, &size)) != Ok) size = 0.0f;
  return size;
}

// String format.

bool StringFormat::Create(int32_t formatFlags, uint16_t language) {
  Destroy();
  return Note(GdipCreateStringFormat(formatFlags, language, &format_)) == Ok && format_ != nullptr;
}

void StringFormat::Destroy() {
  if (format_ != nullptr) GdipDeleteStringFormat(format_);
  format_ = nullptr;
}

void StringFormat::SetAlignment(StringAlignment alignment) {
  if (format_ != nullptr) Note(GdipSetStringFormatAlign(format_, alignment));
}

// Matrix.

bool Matrix::Create() {
  Destroy();
  return Note(GdipCreateMatrix(&matrix_)) == Ok && matrix_ != nullptr;
}

void Matrix::Destroy() {
  if (matrix_ != nullptr) GdipDeleteMatrix(matrix_);
  matrix_ = nullptr;
}

void Matrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
  if (matrix_ != nullptr) Note(GdipSetMatrixElements(matrix_, m11, m12, m21, m22, dx, dy));
}

void Matrix::Translate(float dx, float dy) {
  if (matrix_ != nullptr) Note(GdipTranslateMatrix(matrix_, dx, dy, MatrixOrderPrepend));
}

void Matrix::Rotate(float degrees) {
  if (matrix_ != nullptr) Note(GdipRotateMatrix(matrix_, degrees, MatrixOrderPrepend));
}

void Matrix::TransformPoints(Point* points, int32_t count) {
  if (matrix_ != nullptr && points != nullptr && count > 0)
    Note(GdipTransformMatrixPoints(matrix_, points, count));
}

// Graphics surface.

bool GraphicsSurface::CreateFromDC(HDC deviceContext) {
  Destroy();
  if (Note(GdipCreateFromHDC(deviceContext, &graphics_)) != Ok) graphics_ = nullptr;
  return graphics_ != nullptr;
}

void GraphicsSurface::Destroy() {
  if (graphics_ != nullptr) GdipDeleteGraphics(graphics_);
  graphics_ = nullptr;
}

void GraphicsSurface::ResetTransform() {
  if (graphics_ != nullptr) Note(GdipResetWorldTransform(graphics_));
}

void GraphicsSurface::ScaleTransform(float sx, float sy) {
  if (graphics_ != nullptr) Note(GdipScaleWorldTransform(graphics_, sx, sy, MatrixOrderPrepend));
}

void GraphicsSurface::TranslateTransform(float dx, float dy) {
  if (graphics_ != nullptr)
    Note(GdipTranslateWorldTransform(graphics_, dx, dy, MatrixOrderPrepend));
}

void GraphicsSurface::RotateTransform(float degrees) {
  if (graphics_ != nullptr) Note(GdipRotateWorldTransform(graphics_, degrees, MatrixOrderPrepend));
}

uint32_t GraphicsSurface::Save() {
  GraphicsState state = 0;
  if (graphics_ != nullptr && Note(GdipSaveGraphics(graphics_, &state)) != Ok) state = 0;
  return static_cast<uint32_t>(state);
}

void GraphicsSurface::Restore(uint32_t state) {
  if (graphics_ != nullptr) Note(GdipRestoreGraphics(graphics_, state));
}

void GraphicsSurface::Clear(Argb color) {
  if (graphics_ != nullptr) Note(GdipGraphicsClear(graphics_, color));
}

void GraphicsSurface::SetSmoothingMode(Gdiplus::SmoothingMode mode) {
  if (graphics_ != nullptr) Note(GdipSetSmoothingMode(graphics_, mode));
}

void GraphicsSurface::SetTextRenderingHint(Gdiplus::TextRenderingHint hint) {
  if (graphics_ != nullptr) Note(GdipSetTextRenderingHint(graphics_, hint));
}

void GraphicsSurface::DrawLine(const Pen& pen, Point from, Point to) {
  if (graphics_ != nullptr && pen.Exists())
    Note(GdipDrawLine(graphics_, pen.Get(), from.X, from.Y, to.X, to.Y));
}

void GraphicsSurface::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
  if (graphics_ != nullptr && pen.Exists())
    Note(GdipDrawEllipse(graphics_, pen.Get(), x, y, width, height));
}

void GraphicsSurface::FillEllipse(const SolidBrush& brush, float x, float y, float width,
                                  float height) {
  if (graphics_ != nullptr && brush.Exists())
    Note(GdipFillEllipse(graphics_, brush.Get(), x, y, width, height));
}

void GraphicsSurface::DrawPolygon(const Pen& pen, const Point* points, int32_t count) {
  if (graphics_ != nullptr && pen.Exists() && points != nullptr && count > 0)
    Note(GdipDrawPolygon(graphics_, pen.Get(), points, count));
}

void GraphicsSurface::FillPolygon(const SolidBrush& brush, const Point* points, int32_t count) {
  if (graphics_ != nullptr && brush.Exists() && points != nullptr && count > 0)
    Note(GdipFillPolygon(graphics_, brush.Get(), points, count, FillModeAlternate));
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
  if (graphics_ == nullptr || text == nullptr || !font.Exists() || !brush.Exists()) return;
  const RectF layout = EmptyLayoutAt(origin);
  Note(GdipDrawString(graphics_, text, -1, font.Get(), &layout, nullptr, brush.Get()));
}

void GraphicsSurface::DrawString(const WCHAR* text, const Font& font, const SolidBrush& brush,
                                 Point origin, const StringFormat& format) {
  if (graphics_ == nullptr || text == nullptr || !font.Exists() || !brush.Exists()) return;
  const RectF layout = EmptyLayoutAt(origin);
  Note(GdipDrawString(graphics_, text, -1, font.Get(), &layout, format.Get(), brush.Get()));
}

}  // namespace graphics
