#include "app/windows/caption_fit.h"

#include <string>

#include "form/caption_stretch.h"

namespace {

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
  HFONT natural = MakeFont(0);
  TEXTMETRICW metrics{};
  const HGDIOBJ old = SelectObject(dc, natural);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  // A stretch of 100 is the face's own width; a narrower one is a share of its average.
  const auto make = [&](int stretch) {
    return stretch == 100 ? MakeFont(0) : MakeFont(metrics.tmAveCharWidth * stretch / 100);
  };
  DeleteObject(natural);
  const int stretch = form1::CaptionStretch([&](int tried) {
    HFONT font = make(tried);
    const bool fits = EveryCaptionFits(dc, font, captioned);
    DeleteObject(font);
    return fits;
  });
  ReleaseDC(nullptr, dc);
  return make(stretch);
}
