# The viewer program's own C library, for x86-64 Linux: whether this build
# links the program with it, and the files it is made of. Elsewhere, and with
# the sanitizers (whose runtime needs glibc), the program links libc.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SELFDOC_SANITIZE)
  set(VIEWER_OWN_LIBC ON)
else()
  set(VIEWER_OWN_LIBC OFF)
endif()
set(runtime ${CMAKE_SOURCE_DIR}/viewer_program/runtime)
# The library under its own names, which the tests hold against glibc...
set(VIEWER_RUNTIME_SOURCES
    ${runtime}/allocate.cpp ${runtime}/strings.cpp ${runtime}/format.cpp ${runtime}/messages.cpp
    ${runtime}/environment.cpp ${runtime}/error_number.cpp ${runtime}/relocate.cpp ${runtime}/terminal.cpp
    ${runtime}/vdso.cpp ${runtime}/signals.cpp ${runtime}/spawn.cpp ${runtime}/jump.cpp)
# ...and what only the program itself can link: its start, and the functions
# under the names libc gives them.
set(VIEWER_LIBC_SOURCES
    ${runtime}/start.cpp ${runtime}/files.cpp ${runtime}/libc_start.cpp ${runtime}/libc_memory.cpp
    ${runtime}/libc_process.cpp ${runtime}/libc_format.cpp)
