# The layers of the tree and what each may include.
#
# The runtime's interface lies in include/korvi/, and clients include its headers as
# "window/window.h". Everything in src/ is implementation: a target sees only the folders of src/ that
# korvi_sees names for it, through a folder of links in the build tree that stands for src/ with
# nothing else in it. An include of a folder that a target did not declare does not build.
set(KORVI_PUBLIC_HEADERS ${CMAKE_SOURCE_DIR}/include/korvi)

# A subsystem is a folder: every source file in it belongs to the target.
function(korvi_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# korvi_sees(<target> PRIVATE|PUBLIC <folder>...): the target (and with PUBLIC its dependents) may
# include the headers of these folders of src/.
function(korvi_sees target visibility)
  set(view ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${view})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_SYMLINK ${view}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${visibility} $<BUILD_INTERFACE:${view}>)
endfunction()
