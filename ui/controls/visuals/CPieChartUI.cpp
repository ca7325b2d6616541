/*
 * Draws a three-sector ring chart with GDI+ from the late, missed and passed counts. Paint starts
 * GDI+ for the length of the call. It fills each sector as a pie slice of its own radius, starting
 * at 180 degrees, and draws a leader line and per cent label for every non-zero sector through
 * DrawLabel and MakeLeader. Last it covers the centre with a dark disc. SetValues and the three
 * attributes share one path, and only a change repaints.
 */
#include "ui/controls/visuals/CPieChartUI.h"

#include <cmath>
#include <cwchar>

#include "platform/gdiplus/GdiPlus.h"

namespace SkinUI {

namespace {

const double kPi = 3.14159265358979323846;
// Offsets of the ring's centre from the control's corner.
const int kCentreX = 103;
const int kCentreY = 102;
const Gdiplus::ARGB kDiscColor = 0xff01154c;
const Gdiplus::REAL kFirstAngle = 180.0f;

// One ring: where its ellipse sits, how its leader line bends and what its label says.
struct Sector {
  Gdiplus::ARGB color;
  int left;  // of the ellipse, from the control's corner
  int top;
  int radius;
  const wchar_t* format;
};

// The rings share one centre: left plus radius is 103 and top plus radius is 102 for every entry
// (28+75, 38+65, 48+55), matching kCentreX and kCentreY. The disc at 68,67 with size 70 has the
// same centre.
const Sector kSectors[3] = {
    {0xff078fd6, 28, 27, 75, L"未按时%d%%"},
    {0xffcc8600, 38, 37, 65, L"漏检率%d%%"},
    {0xff34f35d, 48, 47, 55, L"合格率%d%%"},
};

struct Leader {
  Gdiplus::Point points[3];
  Gdiplus::PointF label;
};

// The elbow and the end of the leader line depend on the side of the centre the sector's
// middle lies; each ring bends its own way so that the labels do not meet.
Leader MakeLeader(int index, double angle, int cx, int cy) {
  // Angles follow GDI+: clockwise from the positive x axis with y pointing down, so 180 is the
  // left edge and 270 the top.
  const double radians = angle * kPi / 180.0;
  const int radius = kSectors[index].radius;
  // The anchor sits on the sector's own rim, and the cast truncates toward zero.
  const int px = static_cast<int>(cx + radius * std::cos(radians));
  const int py = static_cast<int>(cy + radius * std::sin(radians));
  const bool left = px <= cx;
  const bool above = py <= cy;
  int qx = 0;
  int qy = 0;
  int rx = 0;
  switch (index) {
    case 0:
      qx = left ? px - 15 : px + 15;
      qy = above ? py - 15 : py + 15;
      rx = left ? qx - 50 : qx + 30;
      break;
    case 1:
      // The middle ring's line always bends right, whichever side of the centre its anchor lies
      // on.
      qx = px + 15;
      qy = above ? py - 20 : py + 15;
      rx = left ? qx + 50 : qx + 30;
      break;
    default:
      qx = left ? px - 15 : px + 15;
      qy = above ? py - 15 : py + 15;
      rx = left ? qx - 30 : qx + 30;
      break;
  }
  Leader leader;
  leader.points[0] = Gdiplus::Point(px, py);
  leader.points[1] = Gdiplus::Point(qx, qy);
  leader.points[2] = Gdiplus::Point(rx, qy);
  // On the left half the text starts at the line's end. Elsewhere it starts 30 pixels before it.
  // In both cases it sits 20 pixels above the horizontal run.
  const bool onLeftHalf = angle > 90.0 && angle < 270.0;
  leader.label = Gdiplus::PointF(static_cast<Gdiplus::REAL>(onLeftHalf ? rx : rx - 30),
                                 static_cast<Gdiplus::REAL>(qy - 20));
  return leader;
}

void DrawLabel(Gdiplus::Graphics& graphics, int index, double angle, int percent, int cx, int cy) {
  const Sector& sector = kSectors[index];
  const Leader leader = MakeLeader(index, angle, cx, cy);
  Gdiplus::Pen pen(sector.color, 1);
  graphics.DrawLines(&pen, leader.points, 3);
  wchar_t text[32] = {0};
  // The integer per cent goes into the sector's own pattern. The buffer holds 31 characters plus
  // the terminator.
  std::swprintf(text, 32, sector.format, percent);
  Gdiplus::FontFamily family(L"微软雅黑");
  Gdiplus::Font font(&family, 14, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush(sector.color);
  graphics.DrawString(text, -1, &font, leader.label, &brush);
}

}  // namespace

CPieChartUI::CPieChartUI() : m_nLate(0), m_nMissed(0), m_nPassed(0) {}

CPieChartUI::~CPieChartUI() = default;

void CPieChartUI::SetValues(int nLate, int nMissed, int nPassed) {
  if (nLate == m_nLate && nMissed == m_nMissed && nPassed == m_nPassed) return;
  m_nLate = nLate;
  m_nMissed = nMissed;
  m_nPassed = nPassed;
  Invalidate();
}

const CAttributeTable<CPieChartUI>::Entry CPieChartUI::kAttributes[] = {
    {L"late",
     [](CPieChartUI& c, LPCTSTR v) {
       // Each attribute replaces one value and keeps the other two, so the attributes may come in
       // any order.
       c.SetValues(static_cast<int>(wcstol(v, nullptr, 10)), c.m_nMissed, c.m_nPassed);
     }},
    {L"missed",
     [](CPieChartUI& c, LPCTSTR v) { c.SetValues(c.m_nLate, static_cast<int>(wcstol(v, nullptr, 10)), c.m_nPassed); }},
    {L"passed",
     [](CPieChartUI& c, LPCTSTR v) { c.SetValues(c.m_nLate, c.m_nMissed, static_cast<int>(wcstol(v, nullptr, 10))); }},
};

void CPieChartUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CPieChartUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CControlUI::SetAttribute(pstrName, pstrValue);
}

// Sweeps are fractions of the circle in floating point, so the sectors meet without a
// gap whatever the values; the labels keep whole per cents.
void CPieChartUI::Paint(HDC hDC, const RECT& rcPaint) {
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  const int x = m_rcItem.left;
  const int y = m_rcItem.top;
  const int cx = x + kCentreX;
  const int cy = y + kCentreY;
  {
    Gdiplus::Graphics graphics(hDC);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const int values[3] = {m_nLate, m_nMissed, m_nPassed};
    const int total = m_nLate + m_nMissed + m_nPassed;
    double start = kFirstAngle;
    // A total of 0 or less skips every sector and leaves only the disc.
    for (int i = 0; i < 3 && total > 0; ++i) {
      // Example: values 1, 1, 2 give sweeps of 90, 90 and 180 degrees, starting at 180, 270 and 0
      // degrees.
      const double sweep = values[i] * 360.0 / total;
      const Sector& sector = kSectors[i];
      const int size = 2 * sector.radius;
      Gdiplus::SolidBrush brush(sector.color);
      graphics.FillPie(&brush, x + sector.left, y + sector.top, size, size, static_cast<Gdiplus::REAL>(start),
                       static_cast<Gdiplus::REAL>(sweep));
      // The label sits at the sector's middle angle, 225 for the first sector above. Integer
      // division gives 25, 25 and 50 per cent there, and 1, 1, 1 reads 33 per cent each.
      if (values[i] != 0) DrawLabel(graphics, i, start + sweep / 2, values[i] * 100 / total, cx, cy);
      start += sweep;
    }
    Gdiplus::SolidBrush disc(kDiscColor);
    // The disc's diameter of 70 covers the inner 35 pixels of every sector, which turns the pie
    // into a ring.
    graphics.FillEllipse(&disc, x + 68, y + 67, 70, 70);
  }
  Gdiplus::GdiplusShutdown(token);
}

}  // namespace SkinUI
