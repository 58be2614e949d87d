#include "platform/windows/app/caption_fit.h"

#include <string>

namespace {

// Narrower than this a face is hard to read; the narrowest is used when none fits.
constexpr int kNarrowestStretch = 75;

HFONT MakeFont(int width) {
  return CreateFontW(-11, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
}

// The room a control has for its caption: a button keeps its edge and focus frame.
int CaptionRoom(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  wchar_t className[16];
  GetClassNameW(control, className, 16);
  return client.right - (lstrcmpiW(className, L"Button") == 0 ? 8 : 0);
}

bool EveryCaptionFits(HDC dc, HFONT font, const std::vector<HWND>& captioned) {
  const HGDIOBJ old = SelectObject(dc, font);
  bool fits = true;
  for (HWND control : captioned) {
    wchar_t text[64];
    const int length = GetWindowTextW(control, text, 64);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    if (extent.cx > CaptionRoom(control)) fits = false;
  }
  SelectObject(dc, old);
  return fits;
}

}  // namespace

HFONT CreateFittingFont(const std::vector<HWND>& captioned) {
  HDC dc = GetDC(nullptr);
  HFONT font = MakeFont(0);
  TEXTMETRICW metrics{};
  const HGDIOBJ old = SelectObject(dc, font);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  for (int stretch = 99; stretch >= kNarrowestStretch && !EveryCaptionFits(dc, font, captioned);
       --stretch) {
    DeleteObject(font);
    font = MakeFont(metrics.tmAveCharWidth * stretch / 100);
  }
  ReleaseDC(nullptr, dc);
  return font;
}
