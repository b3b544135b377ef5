# The reference of the runtime's interface: Doxygen HTML from the public headers in include/korvi/,
# written to <build>/reference/html. An undocumented declaration is a warning, and a warning fails the
# target, so that the installed interface stays documented (scripts/test builds it).
find_package(Doxygen)
if(NOT DOXYGEN_FOUND)
  message(STATUS "Reference: doxygen not found, no korvi_reference target")
else()
  set(DOXYGEN_PROJECT_NAME "Korvi runtime")
  set(DOXYGEN_PROJECT_BRIEF "The interface of the runtime Korvitane is written on")
  set(DOXYGEN_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/reference)
  set(DOXYGEN_STRIP_FROM_PATH ${KORVI_PUBLIC_HEADERS})
  set(DOXYGEN_STRIP_FROM_INC_PATH ${KORVI_PUBLIC_HEADERS})
  set(DOXYGEN_FULL_PATH_NAMES YES)
  set(DOXYGEN_USE_MDFILE_AS_MAINPAGE ${CMAKE_SOURCE_DIR}/docs/reference.md)
  set(DOXYGEN_FILE_PATTERNS *.h)
  set(DOXYGEN_EXTRACT_ALL NO)
  set(DOXYGEN_EXTRACT_PRIVATE NO)
  set(DOXYGEN_EXTRACT_STATIC NO)
  set(DOXYGEN_WARN_IF_UNDOCUMENTED YES)
  set(DOXYGEN_WARN_IF_DOC_ERROR YES)
  # The headers document in one-line comments, not a block for every parameter.
  set(DOXYGEN_WARN_NO_PARAMDOC NO)
  set(DOXYGEN_WARN_AS_ERROR FAIL_ON_WARNINGS)
  set(DOXYGEN_QUIET YES)
  set(DOXYGEN_SOURCE_BROWSER NO)
  set(DOXYGEN_VERBATIM_HEADERS NO)
  set(DOXYGEN_GENERATE_HTML YES)
  set(DOXYGEN_GENERATE_LATEX NO)
  set(DOXYGEN_GENERATE_TREEVIEW YES)
  # The first sentence of a comment is its summary in the lists.
  set(DOXYGEN_JAVADOC_AUTOBRIEF YES)
  set(DOXYGEN_SORT_MEMBER_DOCS NO)
  set(DOXYGEN_BUILTIN_STL_SUPPORT YES)
  set(DOXYGEN_HTML_TIMESTAMP NO)
  set(DOXYGEN_SEARCHENGINE NO)
  # The headers declare, they do not explain their includes; the trees would only repeat them.
  set(DOXYGEN_HAVE_DOT NO)
  set(DOXYGEN_INCLUDE_GRAPH NO)
  set(DOXYGEN_INCLUDED_BY_GRAPH NO)
  doxygen_add_docs(korvi_reference ${KORVI_PUBLIC_HEADERS} ${CMAKE_SOURCE_DIR}/docs/reference.md
                   COMMENT "Writing the reference of the runtime's interface")
  add_custom_target(korvi_reference_file_comments
    COMMAND ${CMAKE_COMMAND} -DHEADERS=${KORVI_PUBLIC_HEADERS}
            -P ${CMAKE_SOURCE_DIR}/cmake/reference_file_comments.cmake
    COMMENT "Checking that every public header has a file comment"
    VERBATIM)
  add_dependencies(korvi_reference korvi_reference_file_comments)
endif()
