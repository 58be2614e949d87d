/*
 * Loads a shared library at run time and looks up its functions, turning a failed load into one
 * diagnostic line.
 */
#include "platform/posix/on_demand_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/text/diagnostic_line.h"

namespace platform {

void* OpenLibraryOnDemand(const char* soname, std::string_view what, std::string_view remedy) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // Read once into a variable, because dlerror clears its message when called.
    const char* reason = dlerror();
    WriteDiagnosticLine(std::string(what) + " (" + (reason ? reason : soname) + "); " +
                        std::string(remedy));
  }
  return library;
}

void* FindInLibrary(void* library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

}  // namespace platform
