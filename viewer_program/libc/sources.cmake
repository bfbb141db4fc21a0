# The viewer program's own C library, for x86-64 Linux: whether this build
# links the program with it, and the files it is made of. Elsewhere, and with
# the sanitizers (whose runtime needs glibc), the program links libc.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"
   AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SELFDOC_SANITIZE)
  set(VIEWER_OWN_LIBC ON)
else()
  set(VIEWER_OWN_LIBC OFF)
endif()
set(libc_dir ${CMAKE_SOURCE_DIR}/viewer_program/libc)
# The library under its own names, which the tests hold against glibc...
set(VIEWER_LIBC_SOURCES
    ${libc_dir}/allocate.cpp ${libc_dir}/strings.cpp ${libc_dir}/format.cpp ${libc_dir}/messages.cpp
    ${libc_dir}/environment.cpp ${libc_dir}/error_number.cpp ${libc_dir}/relocate.cpp ${libc_dir}/terminal.cpp
    ${libc_dir}/vdso.cpp ${libc_dir}/signals.cpp ${libc_dir}/spawn.cpp ${libc_dir}/jump.cpp)
# ...and what only the program itself can link: its start, and the functions
# under the names libc gives them.
set(VIEWER_LIBC_PROGRAM_SOURCES
    ${libc_dir}/start.cpp ${libc_dir}/files.cpp ${libc_dir}/libc_start.cpp ${libc_dir}/libc_memory.cpp
    ${libc_dir}/libc_process.cpp ${libc_dir}/libc_format.cpp)
