# Writes a completion script as the built program prints it:
#   cmake -DPROGRAM=<kelvane-cli> -DSHELL_NAME=bash|zsh|fish -DOUTPUT=<file> -P argotWriteCompletion.cmake
# A failing program leaves no output file, so the build step fails and reruns.
get_filename_component(_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
execute_process(COMMAND "${PROGRAM}" completion "${SHELL_NAME}"
                OUTPUT_FILE "${OUTPUT}.tmp" RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "${PROGRAM} completion ${SHELL_NAME} failed: ${_status}")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
