# Whether the viewer program links Debian's musl, statically: on x86-64 Linux
# with GCC, but not with the sanitizers, whose runtime needs glibc. Elsewhere
# it links the system's libc.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SELFDOC_SANITIZE)
  set(VIEWER_MUSL ON)
else()
  set(VIEWER_MUSL OFF)
endif()
