#pragma once

// Defines TVFM_ADDRESS_SANITIZER in a build under AddressSanitizer, which gcc tells by
// __SANITIZE_ADDRESS__ and clang by __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define TVFM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVFM_ADDRESS_SANITIZER 1
#endif
#endif
