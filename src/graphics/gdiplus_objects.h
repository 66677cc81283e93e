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

class SolidBrush : public StatusRecord {
 public:
  SolidBrush() = default;
  ~SolidBrush() { Destroy(); }
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;

  bool Create(Argb color);
  void Destroy();
  bool Exists() const { return brush_ != nullptr; }
  Gdiplus::GpSolidFill* Get() const { return brush_; }

 private:
  Gdiplus::GpSolidFill* brush_ = nullptr;
};

class Pen : public StatusRecord {
 public:
  Pen() = default;
  ~Pen() { Destroy(); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

  // A pen of the brush's colour; width in world units.
  bool Create(const SolidBrush& brush, float width);
  void Destroy();
  bool Exists() const { return pen_ != nullptr; }
  Gdiplus::GpPen* Get() const { return pen_; }

  void SetWidth(float width);
  // Dash and gap lengths in multiples of the pen width.
  void SetDashArray(const float* dashes, int32_t count);

 private:
  Gdiplus::GpPen* pen_ = nullptr;
};

class Font : public StatusRecord {
 public:
  Font() = default;
  ~Font() { Destroy(); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Regular style, sized in points, from the installed fonts. When the
  // family cannot be found the generic sans-serif family stands in.
  bool Create(const WCHAR* familyName, float sizeInPoints);
  void Destroy();
  bool Exists() const { return font_ != nullptr; }
  Gdiplus::GpFont* Get() const { return font_; }

  // The em size as GDI+ reports it; 0 without a font.
  float Size();

 private:
  Gdiplus::GpFontFamily* family_ = nullptr;
  Gdiplus::GpFont* font_ = nullptr;
};

class StringFormat : public StatusRecord {
 public:
  StringFormat() = default;
  ~StringFormat() { Destroy(); }
  StringFormat(const StringFormat&) = delete;
  StringFormat& operator=(const StringFormat&) = delete;

  static constexpr uint16_t kNeutralLanguage = 0;

  bool Create(int32_t formatFlags, uint16_t language);
  void Destroy();
  bool Exists() const { return format_ != nullptr; }
  Gdiplus::GpStringFormat* Get() const { return format_; }

  // Horizontal alignment of text about its origin.
  void SetAlignment(Gdiplus::StringAlignment alignment);

 private:
  Gdiplus::GpStringFormat* format_ = nullptr;
};

class Matrix : public StatusRecord {
 public:
  Matrix() = default;
  ~Matrix() { Destroy(); }
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  bool Create();
  void Destroy();
  bool Exists() const { return matrix_ != nullptr; }

  void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
  void SetIdentity() { SetElements(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }
  void Translate(float dx, float dy);
  void Rotate(float degrees);
  // Transforms the points in place; leaves them alone without a matrix.
  void TransformPoints(Point* points, int32_t count);

 private:
  Gdiplus::GpMatrix* matrix_ = nullptr;
};

// The surface of one device context.
class GraphicsSurface : public StatusRecord {
 public:
  GraphicsSurface() = default;
  ~GraphicsSurface() { Destroy(); }
  GraphicsSurface(const GraphicsSurface&) = delete;
  GraphicsSurface& operator=(const GraphicsSurface&) = delete;

  bool CreateFromDC(HDC deviceContext);
  void Destroy();
  bool Exists() const { return graphics_ != nullptr; }

  // World transform.
  void ResetTransform();
  void ScaleTransform(float sx, float sy);
  void TranslateTransform(float dx, float dy);
  void RotateTransform(float degrees);
  // Saves the transform and drawing state; 0 when nothing was saved.
  uint32_t Save();
  void Restore(uint32_t state);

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

 private:
  Gdiplus::GpGraphics* graphics_ = nullptr;
};

}  // namespace graphics
