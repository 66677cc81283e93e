// The GDI+ flat functions that the module and the simulated host call, with
// their documented names and signatures.
//
// On win32 the toolchain's own GDI+ header comes first and provides the
// types; the declarations below then sit in the same namespace as the
// toolchain's, so that any of ours that differs from the system's is a
// conflicting declaration and fails the build. On linux the functions come
// from libgdiplus, which ships no header: the types are declared here.
#pragma once

#include "calling_convention.h"
#include "windows_api.h"

#if defined(_WIN32)
// PROPID and IStream, which the toolchain's GDI+ header expects.
#include <objidl.h>
// The toolchain's declarations, against which ours are checked.
#include <gdiplus.h>
#else
#include <cstdint>

namespace Gdiplus {

using REAL = float;
using INT = int;
using UINT = unsigned int;
using UINT32 = uint32_t;
using BOOL = int;
using BYTE = uint8_t;
using LANGID = uint16_t;
using ULONG_PTR = uintptr_t;
using ARGB = uint32_t;
using PixelFormat = INT;
using GraphicsState = UINT;

enum GpStatus {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
  ProfileNotFound = 21
};
using Status = GpStatus;

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };
using GpUnit = Unit;
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
using GpMatrixOrder = MatrixOrder;
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
using GpFillMode = FillMode;
enum SmoothingMode { SmoothingModeDefault = 0, SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum TextRenderingHint { TextRenderingHintSystemDefault = 0, TextRenderingHintAntiAlias = 4 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

struct PointF {
  REAL X;
  REAL Y;
};
struct RectF {
  REAL X;
  REAL Y;
  REAL Width;
  REAL Height;
};
struct CLSID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
struct EncoderParameters;

class GpGraphics {};
class GpPen {};
class GpBrush {};
class GpSolidFill : public GpBrush {};
class GpFont {};
class GpFontFamily {};
class GpFontCollection {};
class GpStringFormat {};
class GpMatrix {};
class GpImage {};
class GpBitmap : public GpImage {};

struct GpRect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2 };
struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  INT PixelFormat;
  void* Scan0;
  uintptr_t Reserved;
  // libgdiplus fills a larger record of its own, whose fields follow these
  // (84 bytes in all with Debian's 6.1 on x86-64): room for them.
  unsigned char libgdiplusFields[256];
};

using DebugEventProc = void(VELMARA_STDCALL*)(int level, char* message);
struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  DebugEventProc DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};
struct GdiplusStartupOutput {
  void* NotificationHook;
  void* NotificationUnhook;
};

}  // namespace Gdiplus
#endif

#ifndef PixelFormat32bppARGB
#define PixelFormat32bppARGB 0x0026200A
#endif

namespace Gdiplus {

extern "C" {
// Start-up and shut-down; reached only through the platform's GDI+ lifetime.
GpStatus VELMARA_STDCALL GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                        GdiplusStartupOutput* output);
void VELMARA_STDCALL GdiplusShutdown(ULONG_PTR token);
}

namespace DllExports {
extern "C" {

// Graphics surfaces.
GpStatus VELMARA_STDCALL GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
GpStatus VELMARA_STDCALL GdipDeleteGraphics(GpGraphics* graphics);
GpStatus VELMARA_STDCALL GdipGetDC(GpGraphics* graphics, HDC* hdc);
GpStatus VELMARA_STDCALL GdipReleaseDC(GpGraphics* graphics, HDC hdc);
GpStatus VELMARA_STDCALL GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus VELMARA_STDCALL GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus VELMARA_STDCALL GdipSetTextRenderingHint(GpGraphics* graphics, TextRenderingHint mode);

// World transform.
GpStatus VELMARA_STDCALL GdipResetWorldTransform(GpGraphics* graphics);
GpStatus VELMARA_STDCALL GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy,
                                                 GpMatrixOrder order);
GpStatus VELMARA_STDCALL GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy,
                                                     GpMatrixOrder order);
GpStatus VELMARA_STDCALL GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);

// Drawing.
GpStatus VELMARA_STDCALL GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2,
                                      REAL y2);
GpStatus VELMARA_STDCALL GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y,
                                         REAL width, REAL height);
GpStatus VELMARA_STDCALL GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y,
                                         REAL width, REAL height);
GpStatus VELMARA_STDCALL GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const PointF* points,
                                         INT count);
GpStatus VELMARA_STDCALL GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const PointF* points,
                                         INT count, GpFillMode fillMode);
GpStatus VELMARA_STDCALL GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length,
                                        const GpFont* font, const RectF* layoutRect,
                                        const GpStringFormat* format, const GpBrush* brush);

// Pens and solid brushes.
GpStatus VELMARA_STDCALL GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
GpStatus VELMARA_STDCALL GdipDeletePen(GpPen* pen);
GpStatus VELMARA_STDCALL GdipSetPenWidth(GpPen* pen, REAL width);
GpStatus VELMARA_STDCALL GdipGetPenWidth(GpPen* pen, REAL* width);
GpStatus VELMARA_STDCALL GdipSetPenDashArray(GpPen* pen, const REAL* dashes, INT count);
GpStatus VELMARA_STDCALL GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus VELMARA_STDCALL GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
GpStatus VELMARA_STDCALL GdipDeleteBrush(GpBrush* brush);

// Fonts and string formats.
GpStatus VELMARA_STDCALL GdipCreateFontFamilyFromName(const WCHAR* name,
                                                      GpFontCollection* collection,
                                                      GpFontFamily** family);
GpStatus VELMARA_STDCALL GdipGetGenericFontFamilySansSerif(GpFontFamily** family);
GpStatus VELMARA_STDCALL GdipDeleteFontFamily(GpFontFamily* family);
GpStatus VELMARA_STDCALL GdipGetFamilyName(const GpFontFamily* family, WCHAR name[32],
                                           LANGID language);
GpStatus VELMARA_STDCALL GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style,
                                        Unit unit, GpFont** font);
GpStatus VELMARA_STDCALL GdipDeleteFont(GpFont* font);
GpStatus VELMARA_STDCALL GdipGetFontSize(GpFont* font, REAL* size);
GpStatus VELMARA_STDCALL GdipCreateStringFormat(INT formatAttributes, LANGID language,
                                                GpStringFormat** format);
GpStatus VELMARA_STDCALL GdipDeleteStringFormat(GpStringFormat* format);
GpStatus VELMARA_STDCALL GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align);

// Matrices.
GpStatus VELMARA_STDCALL GdipCreateMatrix(GpMatrix** matrix);
GpStatus VELMARA_STDCALL GdipDeleteMatrix(GpMatrix* matrix);
GpStatus VELMARA_STDCALL GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21,
                                               REAL m22, REAL dx, REAL dy);
GpStatus VELMARA_STDCALL GdipGetMatrixElements(const GpMatrix* matrix, REAL* elements);
GpStatus VELMARA_STDCALL GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY,
                                             GpMatrixOrder order);
GpStatus VELMARA_STDCALL GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order);
GpStatus VELMARA_STDCALL GdipTransformMatrixPoints(GpMatrix* matrix, PointF* points, INT count);

// Bitmaps, for hosts that draw into memory, save frames and read them back.
GpStatus VELMARA_STDCALL GdipCreateBitmapFromScan0(INT width, INT height, INT stride,
                                                   PixelFormat format, BYTE* scan0,
                                                   GpBitmap** bitmap);
GpStatus VELMARA_STDCALL GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
GpStatus VELMARA_STDCALL GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus VELMARA_STDCALL GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus VELMARA_STDCALL GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus VELMARA_STDCALL GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus VELMARA_STDCALL GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags,
                                            PixelFormat format, BitmapData* data);
GpStatus VELMARA_STDCALL GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);
GpStatus VELMARA_STDCALL GdipSaveImageToFile(GpImage* image, const WCHAR* filename,
                                             const CLSID* encoder,
                                             const EncoderParameters* parameters);
GpStatus VELMARA_STDCALL GdipDisposeImage(GpImage* image);

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
