/*
 * Declares the plain data the GDI+ layer shares: scalar typedefs, status codes, enumerations with
 * fixed numbers, pixel-format and property-tag constants, and structs for images, codecs and
 * startup. Beyond the constructor of GdiplusStartupInput, nothing here has behaviour. The explicit
 * values keep each enumerator's number fixed, so code that stores, compares or passes these values
 * as integers always sees the same numbers.
 */
#pragma once
// Value types, enumerations and constants of the GDI+ subset.
#include <cstdint>

#include "platform/base/core/WinTypes.h"
#include "platform/com/runtime/Guid.h"

// Declared outside namespace Gdiplus, so these names are global.
typedef uint32_t UINT32;

typedef ULONG PROPID;

namespace Gdiplus {

// Coordinates, sizes and angles are single-precision floats.
typedef float REAL;
typedef DWORD ARGB;
typedef INT PixelFormat;

// Ok is 0, so a zero status means success. The shown methods return InvalidParameter for null or
// bad arguments, WrongState when the Graphics cannot draw, and NotImplemented for unsupported clip
// combinations.
enum Status {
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
  PropertyNotSupported = 20
};

// Font converts Point, Inch, Millimeter and Document sizes at 96 DPI and takes every other unit as
// pixels.
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };

// These values are bit flags combined with OR: Bold | Italic = 3, which equals
// FontStyleBoldItalic, while Underline adds 4 and Strikeout adds 8.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8
};

enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4
};

enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5
};

// Graphics::DrawImage picks cairo's nearest filter only for NearestNeighbor. Every other mode gets
// the good filter.
enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7
};

enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4, DashStyleCustom = 5 };

enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };

enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5
};

// These are bit flags. DrawString clips its text to the layout rectangle unless NoClip is set.
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000
};

// Graphics::SetClip accepts only Replace and Intersect and returns NotImplemented for the rest.
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1, CombineModeUnion = 2, CombineModeXor = 3, CombineModeExclude = 4, CombineModeComplement = 5 };

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

constexpr PROPID PropertyTagFrameDelay = 0x5100;
constexpr PROPID PropertyTagLoopCount = 0x5101;
constexpr WORD PropertyTagTypeShort = 3;
constexpr WORD PropertyTagTypeLong = 4;

struct PropertyItem {
  PROPID id;
  ULONG length;
  WORD type;
  VOID* value;
};

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

struct EncoderParameters;

// The callback receives a level and a message, with the WINAPI calling convention.
typedef VOID(WINAPI* DebugEventProc)(INT level, CHAR* message);

struct GdiplusStartupInput {
  UINT32 GdiplusVersion;
  DebugEventProc DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
  // GdiplusVersion is always 1. The defaults let a plain `GdiplusStartupInput input;` ask for no
  // callback and no suppression.
  GdiplusStartupInput(DebugEventProc callback = nullptr, BOOL suppressThread = FALSE, BOOL suppressCodecs = FALSE)
      : GdiplusVersion(1),
        DebugEventCallback(callback),
        SuppressBackgroundThread(suppressThread),
        SuppressExternalCodecs(suppressCodecs) {}
};

struct GdiplusStartupOutput {
  void* NotificationHook;
  void* NotificationUnhook;
};

// Frame dimensions and image formats.
extern const GUID FrameDimensionTime;
// Declared extern, so every translation unit refers to one shared object of each GUID.
extern const GUID FrameDimensionPage;
extern const GUID ImageFormatPNG;
extern const GUID ImageFormatJPEG;
extern const GUID ImageFormatBMP;
extern const GUID ImageFormatGIF;

}  // namespace Gdiplus

