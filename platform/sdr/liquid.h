#pragma once

// liquid-dsp's header, after <complex>: its complex type is then std::complex<float>.
// clang-format off
#include <complex>
#include <liquid/liquid.h>
// clang-format on
