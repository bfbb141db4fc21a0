# The selfdoc tool hardened as Debian builds programs (dpkg-buildflags'
# hardening flags): the stack protector, the checked C library calls, the
# x86 control-flow protection, and the relocations read-only and bound at
# start. On the program and every library of ours that it links; the
# document's viewer and the DOS and page viewers are built on their own.
# Not in the sanitizer builds, which check rather than ship.
function(selfdoc_harden program)
  if(SELFDOC_SANITIZE)
    return()
  endif()
  set(pending ${program})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libraries ${target} INTERFACE_LINK_LIBRARIES)
      if(libraries)
        list(APPEND pending ${libraries})
      endif()
      continue()
    endif()
    target_compile_options(${target} PRIVATE -fstack-protector-strong -fcf-protection)
    # glibc's checks need the optimiser, and say so in a build without it;
    # at level 2 whatever the compiler's own default (some set 3).
    target_compile_options(${target} PRIVATE
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries)
      list(APPEND pending ${libraries})
    endif()
  endwhile()
  target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endfunction()
