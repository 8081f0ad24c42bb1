# Copies the files shipped with the program (app/dist) into the program
# folder after a build: cmake -DSRC=<app/dist> -DDST=<program folder> -P install_dist.cmake
#
# A file is copied only when the program folder does not hold it yet, so a
# station's own files (receipt layouts edited in the layout editors, company
# data) are never overwritten by a rebuild.
if(NOT DEFINED SRC OR NOT DEFINED DST)
  message(FATAL_ERROR "install_dist.cmake needs -DSRC=<folder> and -DDST=<folder>")
endif()

file(GLOB_RECURSE _files RELATIVE "${SRC}" "${SRC}/*")
foreach(_rel IN LISTS _files)
  get_filename_component(_name "${_rel}" NAME)
  if(_name STREQUAL ".gitattributes")
    continue()
  endif()
  set(_target "${DST}/${_rel}")
  if(NOT EXISTS "${_target}")
    get_filename_component(_dir "${_target}" DIRECTORY)
    file(MAKE_DIRECTORY "${_dir}")
    file(COPY_FILE "${SRC}/${_rel}" "${_target}")
    message(STATUS "Installed ${_rel}")
  endif()
endforeach()
