# Writes the manual pages of kelvane-cli as its tree describes them:
#   cmake -DGENERATOR=<kelvane-cli-pages> -DOUTPUT=<man1 folder> -DDATE=<date>
#         -DSOURCE=<"kelvane-cli 0.1.0"> [-DGZIP=<gzip>] -DSTAMP=<file> -P argotWritePages.cmake
# The folder is written afresh, so a removed command leaves no page behind.
# With gzip the pages are compressed with no name or time in the header
# (gzip -9n), so that two builds give the same bytes.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" man "${OUTPUT}" "${DATE}" "${SOURCE}" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} man failed: ${_status}")
endif()
if(GZIP)
  file(GLOB _pages "${OUTPUT}/*.1")
  foreach(_page IN LISTS _pages)
    execute_process(COMMAND "${GZIP}" -9nf "${_page}" RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR "gzip ${_page} failed: ${_status}")
    endif()
  endforeach()
endif()
file(TOUCH "${STAMP}")
