# Writes a program's manual pages as its tree describes them:
#   cmake -DGENERATOR=<generator> [-DEMULATOR=<a|b>] -DOUTPUT=<man folder> [-DSECTION=<n>]
#         -DDATE=<date> -DSOURCE=<"tool 1.0"> [-DGZIP=<gzip>] -DSTAMP=<file> -P argotWritePages.cmake
# The generator is run as `<generator> man <folder> <date> <source>`. The
# folder is written afresh, so a removed command leaves no page behind.
# With gzip the pages are compressed with no name or time in the header
# (gzip -9n), so that two builds give the same bytes.
if(NOT SECTION)
  set(SECTION 1)
endif()
string(REPLACE "|" ";" _run "${EMULATOR}")
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND ${_run} "${GENERATOR}" man "${OUTPUT}" "${DATE}" "${SOURCE}" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} man failed: ${_status}")
endif()
if(GZIP)
  file(GLOB _pages "${OUTPUT}/*.${SECTION}")
  foreach(_page IN LISTS _pages)
    execute_process(COMMAND "${GZIP}" -9nf "${_page}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "gzip ${_page} failed: ${_status}")
    endif()
  endforeach()
endif()
file(TOUCH "${STAMP}")
