cmake_minimum_required(VERSION 3.20)
# larder says everything through the builder: no line of its sources steps
# back into the records with Cmd::command(). Run as
#   cmake -DDIR=examples/larder -P builder_only.cmake
file(GLOB _sources "${DIR}/*.cpp" "${DIR}/*.hpp")
set(_found "")
foreach(_source IN LISTS _sources)
  file(STRINGS "${_source}" _lines REGEX "\\.command\\(\\)")
  foreach(_line IN LISTS _lines)
    list(APPEND _found "${_source}: ${_line}")
  endforeach()
endforeach()
if(_found)
  list(JOIN _found "\n  " _text)
  message(FATAL_ERROR "lines that reach the records through command():\n  ${_text}")
endif()
