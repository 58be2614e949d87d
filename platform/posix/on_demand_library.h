#pragma once

#include <string_view>

// A shared library that a program opens the first time it needs one of its calls rather than
// linking it: a start that never needs the library neither loads nor relocates it (with the
// libraries that it pulls in, often more than the program's own work). The program defines
// the library's functions that it calls, each of which forwards to the library's own once it
// is open (alsa_on_demand.cpp in the V4L2 backend, for one); the program's definitions are
// not exported, so the library's own calls stay within it.
namespace platform {

// Opens soname. Where it cannot, writes one line, "WHAT (the loader's reason); REMEDY", and
// gives null. Open each library once (a function's static), so that the line comes once.
void* OpenLibraryOnDemand(const char* soname, std::string_view what, std::string_view remedy);

// The library's function name, or null without the library (or without the function).
void* FindInLibrary(void* library, const char* name);

template <typename Function>
Function* FindInLibrary(void* library, const char* name) {
  return reinterpret_cast<Function*>(FindInLibrary(library, name));
}

}  // namespace platform
