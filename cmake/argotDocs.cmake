# The API reference: cmake --build <build> --target docs writes an HTML
# reference of the installed headers, with the guide as its first page, into
# <build>/docs/reference/html (Doxygen, Debian's doxygen). Warnings are
# shown; the test docs_reference fails on any (an undocumented public
# declaration, broken markup).
find_package(Doxygen QUIET)
if(NOT DOXYGEN_EXECUTABLE)
  message(STATUS "argot: Doxygen not found: no docs target")
  return()
endif()
set(ARGOT_DOCS_OUTPUT "${PROJECT_BINARY_DIR}/docs/reference")
set(ARGOT_DOCS_WARN_AS_ERROR NO)
configure_file("${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in" "${ARGOT_DOCS_OUTPUT}/Doxyfile" @ONLY)
# The test's: the same reference elsewhere, and a warning ends the run as a failure.
set(ARGOT_DOCS_OUTPUT "${PROJECT_BINARY_DIR}/docs/reference-check")
set(ARGOT_DOCS_WARN_AS_ERROR FAIL_ON_WARNINGS)
configure_file("${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in" "${ARGOT_DOCS_OUTPUT}/Doxyfile" @ONLY)
add_custom_target(docs
  COMMAND ${DOXYGEN_EXECUTABLE} "${PROJECT_BINARY_DIR}/docs/reference/Doxyfile"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "API reference in ${PROJECT_BINARY_DIR}/docs/reference/html"
  VERBATIM)
