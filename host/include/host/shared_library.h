// The system's loader as a host uses it: open a module file, look a name up,
// close it. The tests load every module through here.
#pragma once

#include <string>

namespace vst3host::shared_library {

// Null on failure; lastError() then says why.
void* open(const std::string& file);
// Null when the module exports no such name.
void* symbol(void* library, const char* name);
void close(void* library);
// The name looked up as a function of the given type; null when not exported.
template <typename Function>
Function function(void* library, const char* name) {
  return reinterpret_cast<Function>(symbol(library, name));
}
std::string lastError();

}  // namespace vst3host::shared_library
