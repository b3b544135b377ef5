# Run by the reference target before Doxygen: every public header must start with a file comment,
# because Doxygen passes over a header without one, and every declaration in it, without a warning.
# Usage: cmake -DHEADERS=<include/korvi> -P reference_file_comments.cmake
file(GLOB_RECURSE headers RELATIVE ${HEADERS} ${HEADERS}/*.h)
set(missing)
foreach(header IN LISTS headers)
  file(STRINGS ${HEADERS}/${header} opening LIMIT_COUNT 2)
  if(NOT opening STREQUAL "#pragma once;/// @file")
    list(APPEND missing ${header})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "No file comment (\"/// @file\" after \"#pragma once\") in: ${missing}")
endif()
