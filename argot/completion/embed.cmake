# Embeds text files into the program as byte arrays.
#
# Included from a CMakeLists.txt it defines argot_embed_script(); run with
# "cmake -P" it writes one generated source file. A byte array rather than a
# string literal: some compilers refuse literals of more than about 16 KB.
#
#   argot_embed_script(TARGET argot SYMBOL bashScriptText FILE scripts/bash.sh)
#
# defines, in namespace argot::completion::detail,
#   extern const unsigned char bashScriptText[];   // the bytes, no terminator
#   extern const std::size_t bashScriptTextSize;

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name>
  file(READ "${INPUT}" _hex HEX)
  string(LENGTH "${_hex}" _hex_length)
  math(EXPR _size "${_hex_length} / 2")
  # "0x.." for every byte, sixteen bytes a line.
  set(_lines "")
  set(_offset 0)
  while(_offset LESS _hex_length)
    string(SUBSTRING "${_hex}" ${_offset} 32 _chunk)
    string(REGEX REPLACE "(..)" "0x\\1," _chunk "${_chunk}")
    string(APPEND _lines "    ${_chunk}\n")
    math(EXPR _offset "${_offset} + 32")
  endwhile()
  if(_size EQUAL 0)
    set(_lines "    0\n")
  endif()
  get_filename_component(_name "${INPUT}" NAME)
  file(WRITE "${OUTPUT}.tmp"
"// Generated from ${_name} at build time; edit that file instead.
#include <cstddef>

namespace argot::completion::detail {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

const unsigned char ${SYMBOL}[] = {
${_lines}};
const std::size_t ${SYMBOL}Size = ${_size};

}  // namespace argot::completion::detail
")
  # Only a changed text touches the output, so unchanged scripts rebuild nothing.
  file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUTPUT}.tmp")
  return()
endif()

# Adds to TARGET a generated source that holds FILE's bytes as SYMBOL,
# regenerated whenever FILE changes.
function(argot_embed_script)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;SYMBOL;FILE" "")
  get_filename_component(_input "${ARG_FILE}" ABSOLUTE)
  get_filename_component(_name "${ARG_FILE}" NAME)
  set(_output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${_name}.cpp")
  add_custom_command(
    OUTPUT "${_output}"
    COMMAND "${CMAKE_COMMAND}" -DINPUT=${_input} -DOUTPUT=${_output} -DSYMBOL=${ARG_SYMBOL}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${_input}" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    COMMENT "Embedding ${_name}"
    VERBATIM)
  # The rule lives in this directory while the target may be defined in
  # another one: a custom target carries the rule, and the target waits for it.
  add_custom_target(${ARG_SYMBOL}_embed DEPENDS "${_output}")
  add_dependencies(${ARG_TARGET} ${ARG_SYMBOL}_embed)
  set_source_files_properties("${_output}" TARGET_DIRECTORY ${ARG_TARGET} PROPERTIES GENERATED TRUE)
  target_sources(${ARG_TARGET} PRIVATE "${_output}")
endfunction()
