# The machines' libraries, each named once by its own folder: the tool links
# every one (app/CMakeLists.txt), and so does every test program.
#   selfdoc_machine_library(TARGET)  the tool carries this machine's library
#   selfdoc_machine_libraries(OUT)   every library named so far
function(selfdoc_machine_library target)
  set_property(GLOBAL APPEND PROPERTY SELFDOC_MACHINE_LIBRARIES ${target})
endfunction()

function(selfdoc_machine_libraries out)
  get_property(libraries GLOBAL PROPERTY SELFDOC_MACHINE_LIBRARIES)
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()
