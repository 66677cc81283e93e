// Owners of the GDI+ objects the scope draws with: the graphics surface,
// pens, solid brushes, fonts, string formats and matrices.
//
// Each owner holds at most one GDI+ object, deletes it when it goes or is
// destroyed, and keeps the last failing status of a call made on it. An
// owner without an object (never created, or its creation failed) ignores
// every call, so a missing resource draws nothing. Angles are degrees, a
// positive angle turning clockwise on the screen; every transform step is
// prepended, that is applied to points before the steps already in place.
#pragma once

#include <cstdint>

#include "gdiplus_flat.h"

namespace graphics {

using Argb = uint32_t;
using Point = Gdiplus::PointF;

inline Point MakePoint(float x, float y) {
  Point point;
  point.X = x;
  point.Y = y;
  return point;
}

// The last status other than Ok of a call on one object.
class StatusRecord {
 public:
  Gdiplus::GpStatus LastStatus() const { return lastStatus_; }

 protected:
  Gdiplus::GpStatus Note(Gdiplus::GpStatus status) {
    if (status != Gdiplus::Ok) lastStatus_ = status;
    return status;
  }

 private:
  Gdiplus::GpStatus lastStatus_ = Gdiplus::Ok;
};

// Holds at most one GDI+ object of type Handle and deletes it with Delete
// when the owner goes, is destroyed or makes another. Owners are not
// copied: each object is deleted exactly once.
template <typename Handle, auto Delete>
class Owner : public StatusRecord {
 public:
  Owner() = default;
  ~Owner() { Destroy(); }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  void Destroy() {
    if (handle_ != nullptr) Delete(handle_);
    handle_ = nullptr;
  }
  bool Exists() const { return handle_ != nullptr; }
  Handle* Get() const { return handle_; }

 protected:
  // Where a creation call writes the new object; any old one is deleted.
  Handle** Fresh() {
    Destroy();
    return &handle_;
  }
  // The result of a creation call: the object is kept only when it
  // answered Ok.
  bool Made(Gdiplus::GpStatus status) {
    if (Note(status) != Gdiplus::Ok) handle_ = nullptr;
    return handle_ != nullptr;
  }

  Handle* handle_ = nullptr;
};

class SolidBrush : public Owner<Gdiplus::GpSolidFill, &Gdiplus::DllExports::GdipDeleteBrush> {
 public:
  bool Create(Argb color);
};

class Pen : public Owner<Gdiplus::GpPen, &Gdiplus::DllExports::GdipDeletePen> {
 public:
  // A pen of the brush's colour; width in world units.
  bool Create(const SolidBrush& brush, float width);

  void SetWidth(float width);
  // Dash and gap lengths in multiples of the pen width.
  void SetDashArray(const float* dashes, int32_t count);
};

class Font : public Owner<Gdiplus::GpFont, &Gdiplus::DllExports::GdipDeleteFont> {
 public:
  // Regular style, sized in points, from the installed fonts. When the
  // family cannot be found the generic sans-serif family stands in. The
  // family is needed only to make the font: a family found by name is
  // deleted right after; the generic family belongs to GDI+ and is never
  // deleted.
  bool Create(const WCHAR* familyName, float sizeInPoints);

  // The em size as GDI+ reports it; 0 without a font.
  float Size();
};

class StringFormat
    : public Owner<Gdiplus::GpStringFormat, &Gdiplus::DllExports::GdipDeleteStringFormat> {
 public:
  static constexpr uint16_t kNeutralLanguage = 0;

  bool Create(int32_t formatFlags, uint16_t language);

  // Horizontal alignment of text about its origin.
  void SetAlignment(Gdiplus::StringAlignment alignment);
};

class Matrix : public Owner<Gdiplus::GpMatrix, &Gdiplus::DllExports::GdipDeleteMatrix> {
 public:
  bool Create();

  void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
  void SetIdentity() { SetElements(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }
  void Translate(float dx, float dy);
  void Rotate(float degrees);
  // Transforms the points in place; leaves them alone without a matrix.
  void TransformPoints(Point* points, int32_t count);
};

// The surface of one device context.
class GraphicsSurface
    : public Owner<Gdiplus::GpGraphics, &Gdiplus::DllExports::GdipDeleteGraphics> {
 public:
  bool CreateFromDC(HDC deviceContext);

  // World transform.
  void ResetTransform();
  void ScaleTransform(float sx, float sy);
  void TranslateTransform(float dx, float dy);

  void Clear(Argb color);
  void SetSmoothingMode(Gdiplus::SmoothingMode mode);
  void SetTextRenderingHint(Gdiplus::TextRenderingHint hint);

  void DrawLine(const Pen& pen, Point from, Point to);
  // The ellipse inside the box with top-left corner (x, y).
  void DrawEllipse(const Pen& pen, float x, float y, float width, float height);
  void FillEllipse(const SolidBrush& brush, float x, float y, float width, float height);
  // The closed outline through the points.
  void DrawPolygon(const Pen& pen, const Point* points, int32_t count);
  // Filled in alternate mode.
  void FillPolygon(const SolidBrush& brush, const Point* points, int32_t count);
  // Zero-terminated text from the origin, with an empty layout rectangle:
  // no wrapping. Without a format the origin is the text's top-left corner;
  // a format's alignment places the text about the origin.
  void DrawString(const WCHAR* text, const Font& font, const SolidBrush& brush, Point origin);
  void DrawString(const WCHAR* text, const Font& font, const SolidBrush& brush, Point origin,
                  const StringFormat& format);
};

}  // namespace graphics
