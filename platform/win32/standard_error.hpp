#pragma once
// A message on standard error, without a C runtime to write it.
namespace win32 {

void sayOnStandardError(const char* text);

}  // namespace win32
