#pragma once

// The main window as designed, as data: its place and title, its controls in the order in
// which they are made, their captions, ranges and tab order, and what each is called for
// assistive technology. The Qt window and the Windows window both build from it, and the tests
// of both read it; what the two systems do differently with it stays in each window.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "platform/devices/signal_levels.h"
#include "tuner/volume_levels.h"

namespace form1 {

enum class Kind { Label, DeviceList, Button, Slider, FrequencyBox, SignalBar };

struct Rect {
  int left, top, width, height;
};

struct Range {
  int minimum, maximum;
};

struct Control {
  std::string_view name;
  Kind kind;
  std::string_view caption;  // a label's or a button's text; empty for the others
  Rect designed;             // inside the border
  Range range;               // the slider's and the bar's; {0, 0} for the others
  // A label: the control that it names, whose name for assistive technology is then the
  // label's caption without its colon; empty for the others.
  std::string_view names;
  // The name for assistive technology of a control that no label names and whose caption does
  // not say what it does ("Search up" for ">>"); empty where a label or the caption says it.
  std::string_view accessibleName;
};

inline constexpr std::string_view kObjectName = "Form1";
inline constexpr std::string_view kTitle = "Form1";
inline constexpr int kLeft = 336;
inline constexpr int kTop = 162;
inline constexpr int kBorderWidth = 4;  // between the frame and the controls, on every side

// clang-format off
inline constexpr std::array<Control, 11> kControls{{
    {"Label1",   Kind::Label,        "TV Tuners:", {0, 5, 53, 13},    {}, "lbTuners", {}},
    {"Label2",   Kind::Label,        "FM:",        {0, 32, 18, 13},   {}, "ebFM",     {}},
    {"Label3",   Kind::Label,        "Volume",     {0, 64, 35, 13},   {}, "tbVolume", {}},
    {"lbTuners", Kind::DeviceList,   {},           {64, 0, 289, 21},  {}, {}, {}},
    {"Button1",  Kind::Button,       "Play",       {128, 31, 57, 25}, {}, {}, {}},
    {"Button2",  Kind::Button,       ">>",         {312, 32, 41, 25}, {}, {}, "Search up"},
    {"Button4",  Kind::Button,       "Stop",       {192, 31, 65, 25}, {}, {}, {}},
    {"tbVolume", Kind::Slider,       {},           {64, 61, 289, 25}, {0, kTopVolumeLevel}, {}, {}},
    {"ebFM",     Kind::FrequencyBox, {},           {64, 32, 57, 21},  {}, {}, {}},
    {"pbSignal", Kind::SignalBar,    {},           {72, 88, 273, 16}, {0, kTopSignalLevel}, {}, "Signal strength"},
    {"Button3",  Kind::Button,       "<<",         {272, 32, 41, 25}, {}, {}, "Search down"},
}};
// clang-format on

// The controls that the focus goes through, in order; the labels take none.
inline constexpr std::array<std::string_view, 8> kTabOrder{
    "lbTuners", "Button1", "Button2", "Button4", "tbVolume", "ebFM", "pbSignal", "Button3"};

// The control of that name; every name that the arrays above use is one of kControls.
constexpr const Control& ControlNamed(std::string_view name) {
  for (const Control& control : kControls) {
    if (control.name == name) return control;
  }
  throw std::out_of_range("no control of that name");  // at compile time: does not compile
}

// The label that names the control, or nullptr.
constexpr const Control* LabelOf(std::string_view name) {
  for (const Control& control : kControls) {
    if (control.kind == Kind::Label && control.names == name) return &control;
  }
  return nullptr;
}

// What assistive technology calls the control: its label's caption without the colon, the
// name that the design gives it, or its caption.
constexpr std::string_view AccessibleName(const Control& control) {
  if (const Control* label = LabelOf(control.name)) {
    std::string_view caption = label->caption;
    if (caption.ends_with(':')) caption.remove_suffix(1);
    return caption;
  }
  return control.accessibleName.empty() ? control.caption : control.accessibleName;
}

// The index of the control of that name in kControls.
constexpr std::size_t IndexOf(std::string_view name) {
  return static_cast<std::size_t>(&ControlNamed(name) - kControls.data());
}

// Every name that the tab order and the labels give is a control's; a label names no label.
static_assert([] {
  for (std::string_view name : kTabOrder) ControlNamed(name);
  for (const Control& control : kControls) {
    if (control.kind == Kind::Label && ControlNamed(control.names).kind == Kind::Label) {
      return false;
    }
  }
  return true;
}());

}  // namespace form1
