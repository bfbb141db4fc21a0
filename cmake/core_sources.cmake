# The viewer core's folders and sources, from cmake/core_folders.
#   selfdoc_core_folders(OUT)  the folder names, as listed
#   selfdoc_core_sources(OUT)  every *.cpp file in them, as absolute paths
set(SELFDOC_CORE_FOLDERS_FILE ${CMAKE_CURRENT_LIST_DIR}/core_folders)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SELFDOC_CORE_FOLDERS_FILE})

function(selfdoc_core_folders out)
  file(STRINGS ${SELFDOC_CORE_FOLDERS_FILE} lines REGEX "^[^#]")
  set(folders "")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line)
      list(APPEND folders ${line})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

function(selfdoc_core_sources out)
  get_filename_component(root ${SELFDOC_CORE_FOLDERS_FILE} DIRECTORY)
  get_filename_component(root ${root} DIRECTORY)
  selfdoc_core_folders(folders)
  set(patterns "")
  foreach(folder ${folders})
    list(APPEND patterns ${root}/${folder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
