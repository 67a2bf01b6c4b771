# Shipping a program built on argot: its completion scripts and manual pages,
# written at build time from the freshly built program (so they never part
# from it) and installed where the shells and man look.
#
#   argot_add_completions(<program target> [NAME <name>] [COMPONENT <component>]
#                         [BASH_DIR <dir>] [ZSH_DIR <dir>] [FISH_DIR <dir>]
#                         [NUSHELL_DIR <dir>] [ELVISH_DIR <dir>] [POWERSHELL_DIR <dir>])
#
#     Every shell the program's `completion` command offers (asked of the
#     program: `<program> __complete completion ""`) gets its script, as
#     `<program> completion <shell>` prints it, staged below the build folder
#     and installed below the prefix:
#       bash        share/bash-completion/completions/<name>
#       zsh         share/zsh/site-functions/_<name>
#       fish        share/fish/vendor_completions.d/<name>.fish
#       nushell     share/nushell/vendor/autoload/<name>.nu
#       elvish      share/elvish/lib/<name>.elv   (users add `use <name>` to rc.elv)
#       powershell  not installed unless POWERSHELL_DIR is given: PowerShell
#                   has no folder it loads scripts from; users add
#                   `<name> completion powershell | Out-String | Invoke-Expression`
#                   to their $PROFILE.
#     <name> is the program's file name without suffix; the folders are
#     relative to the prefix.
#
#   argot_add_manual_pages(<program target> TREE <library target> HEADER <header>
#                          ROOT <C++ expression> [SECTION <n>] [DATE <yyyy-mm-dd>]
#                          [SOURCE <text>] [MANUAL <text>] [NO_COMPRESS]
#                          [DESTINATION <dir>] [COMPONENT <component>])
#
#     A page per available command, "<name>-<sub>.<n>", written by a small
#     generator linked against the library that holds the program's tree:
#     HEADER declares it and ROOT is the expression that gives its root
#     (an argot::command::Command&), e.g. HEADER larder/larder.hpp
#     ROOT "larder::root()". The program itself is left as written: it needs
#     no page writer, no hidden request and no start-up cost for this.
#     Pages are compressed with gzip -9n when gzip is found (NO_COMPRESS:
#     plain), and installed into share/man/man<n> (DESTINATION). The date
#     defaults to the day of the configure (SOURCE_DATE_EPOCH when set), the
#     source line to "<name> <PROJECT_VERSION>".
#
# A cross-compiled program runs at build time only through its emulator
# (CMAKE_CROSSCOMPILING_EMULATOR); without one, both functions write and
# install nothing, and say so when the project is configured.
include_guard(GLOBAL)
include(GNUInstallDirs)

# Empty when the target cannot run here; else the command prefix that runs
# it (its emulator, or nothing), with ";" as "|" to pass through -D. When it
# cannot run, says at configure time that `what` (its scripts, its pages) is
# not written.
function(_argot_runner target what out_ok out_emulator)
  set(_emulator "")
  if(CMAKE_CROSSCOMPILING)
    get_target_property(_emulator ${target} CROSSCOMPILING_EMULATOR)
    if(NOT _emulator)
      message(STATUS "argot: ${target} is cross-compiled and has no CMAKE_CROSSCOMPILING_EMULATOR: "
                     "${what} are not written")
      set(${out_ok} FALSE PARENT_SCOPE)
      return()
    endif()
  endif()
  string(REPLACE ";" "|" _emulator "${_emulator}")
  set(${out_ok} TRUE PARENT_SCOPE)
  set(${out_emulator} "${_emulator}" PARENT_SCOPE)
endfunction()

# Stops the configure step when the caller of `command` gave arguments it
# does not take; reads the caller's ARG_UNPARSED_ARGUMENTS.
function(_argot_no_unknown_arguments command target)
  if(ARG_UNPARSED_ARGUMENTS)
    string(REPLACE ";" " " _unknown "${ARG_UNPARSED_ARGUMENTS}")
    message(FATAL_ERROR "${command}(${target}): unknown arguments: ${_unknown}")
  endif()
endfunction()

# "COMPONENT <name>" for install() when the caller was given a COMPONENT,
# nothing otherwise; reads the caller's ARG_COMPONENT.
function(_argot_component_clause out)
  set(_clause "")
  if(ARG_COMPONENT)
    set(_clause COMPONENT ${ARG_COMPONENT})
  endif()
  set(${out} "${_clause}" PARENT_SCOPE)
endfunction()

function(argot_add_completions target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG ""
                        "NAME;COMPONENT;BASH_DIR;ZSH_DIR;FISH_DIR;NUSHELL_DIR;ELVISH_DIR;POWERSHELL_DIR" "")
  _argot_no_unknown_arguments(argot_add_completions ${target})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "argot_add_completions(${target}): ${target} is not a target")
  endif()
  _argot_runner(${target} "its completion scripts" _can_run _emulator)
  if(NOT _can_run)
    return()
  endif()
  set(_name "$<TARGET_FILE_BASE_NAME:${target}>")
  if(ARG_NAME)
    set(_name "${ARG_NAME}")
  endif()
  set(_defaults
      "BASH|${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
      "ZSH|${CMAKE_INSTALL_DATADIR}/zsh/site-functions"
      "FISH|${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d"
      "NUSHELL|${CMAKE_INSTALL_DATADIR}/nushell/vendor/autoload"
      "ELVISH|${CMAKE_INSTALL_DATADIR}/elvish/lib"
      "POWERSHELL|")
  set(_dirs "")
  foreach(_default IN LISTS _defaults)
    string(REPLACE "|" ";" _default "${_default}")
    list(GET _default 0 _shell)
    list(LENGTH _default _parts)
    set(_dir "")
    if(_parts GREATER 1)
      list(GET _default 1 _dir)
    endif()
    if(DEFINED ARG_${_shell}_DIR)
      set(_dir "${ARG_${_shell}_DIR}")
    endif()
    if(IS_ABSOLUTE "${_dir}")
      message(FATAL_ERROR "argot_add_completions(${target}): ${_shell}_DIR is absolute: ${_dir}")
    endif()
    list(APPEND _dirs "-D${_shell}_DIR=${_dir}")
  endforeach()
  _argot_component_clause(_component)

  # Staged as the prefix will hold them, then installed as a folder: which
  # shells there are is known only once the program is built.
  set(_work "${CMAKE_CURRENT_BINARY_DIR}/argot/${target}")
  set(_stamp "${_work}/completions.stamp")
  add_custom_command(
    OUTPUT "${_stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>" "-DEMULATOR=${_emulator}"
            "-DNAME=${_name}" "-DSTAGE=${_work}/completions" ${_dirs} "-DSTAMP=${_stamp}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/argotStageCompletions.cmake"
    DEPENDS ${target} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/argotStageCompletions.cmake"
    COMMENT "Writing the completion scripts of ${target}"
    VERBATIM)
  add_custom_target(${target}-completions ALL DEPENDS "${_stamp}")
  install(DIRECTORY "${_work}/completions/" DESTINATION . ${_component})
endfunction()

function(argot_add_manual_pages target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_COMPRESS"
                        "TREE;HEADER;ROOT;SECTION;DATE;SOURCE;MANUAL;DESTINATION;COMPONENT" "")
  _argot_no_unknown_arguments(argot_add_manual_pages ${target})
  foreach(_required IN ITEMS TREE HEADER ROOT)
    if(NOT ARG_${_required})
      message(FATAL_ERROR "argot_add_manual_pages(${target}): ${_required} is required")
    endif()
  endforeach()
  foreach(_target IN ITEMS ${target} ${ARG_TREE})
    if(NOT TARGET ${_target})
      message(FATAL_ERROR "argot_add_manual_pages(${target}): ${_target} is not a target")
    endif()
  endforeach()
  if(NOT ARG_SECTION)
    set(ARG_SECTION 1)
  endif()
  if(NOT ARG_SECTION MATCHES "^[1-9][a-z]*$")
    message(FATAL_ERROR "argot_add_manual_pages(${target}): SECTION ${ARG_SECTION} is not a manual section")
  endif()
  if(NOT ARG_DATE)
    string(TIMESTAMP ARG_DATE "%Y-%m-%d" UTC)
  endif()
  if(NOT ARG_SOURCE)
    set(ARG_SOURCE "$<TARGET_FILE_BASE_NAME:${target}>")
    if(PROJECT_VERSION)
      string(APPEND ARG_SOURCE " ${PROJECT_VERSION}")
    endif()
  endif()
  if(NOT ARG_MANUAL)
    set(ARG_MANUAL "User Commands")
  endif()
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION "${CMAKE_INSTALL_MANDIR}/man${ARG_SECTION}")
  endif()
  _argot_component_clause(_component)

  _argot_runner(${target} "its manual pages" _can_run _emulator)
  if(NOT _can_run)
    return()
  endif()

  # The generator: the tree's library and a main() that writes its pages.
  # A header found beside this CMakeLists.txt is included by its full path,
  # any other through the library's include folders.
  get_filename_component(_header "${ARG_HEADER}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(EXISTS "${_header}")
    set(ARGOT_PAGES_INCLUDE "\"${_header}\"")
  else()
    set(ARGOT_PAGES_INCLUDE "<${ARG_HEADER}>")
  endif()
  set(ARGOT_PAGES_ROOT "${ARG_ROOT}")
  string(REPLACE "\\" "\\\\" ARGOT_PAGES_MANUAL "${ARG_MANUAL}")
  string(REPLACE "\"" "\\\"" ARGOT_PAGES_MANUAL "${ARGOT_PAGES_MANUAL}")
  set(ARGOT_PAGES_PROGRAM "${target}")
  set(ARGOT_PAGES_SECTION "${ARG_SECTION}")
  set(_work "${CMAKE_CURRENT_BINARY_DIR}/argot/${target}")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/argotPagesMain.cpp.in" "${_work}/pages_main.cpp" @ONLY)
  set(_generator ${target}-argot-pages)
  add_executable(${_generator} "${_work}/pages_main.cpp")
  target_link_libraries(${_generator} PRIVATE ${ARG_TREE} argot::argot)
  target_compile_features(${_generator} PRIVATE cxx_std_20)
  # Beside its source, not in the program's folder: there, on PATH, its name
  # would read as one of the program's external commands.
  set_target_properties(${_generator} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${_work}")
  if(MINGW)
    target_link_options(${_generator} PRIVATE -static)
  endif()

  # The generator runs as the program would: through the program's emulator.
  set(_gzip "")
  if(NOT ARG_NO_COMPRESS)
    find_program(ARGOT_GZIP gzip)
    if(ARGOT_GZIP)
      set(_gzip "${ARGOT_GZIP}")
    endif()
  endif()
  set(_pages "${_work}/man${ARG_SECTION}")
  set(_stamp "${_work}/pages.stamp")
  add_custom_command(
    OUTPUT "${_stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DGENERATOR=$<TARGET_FILE:${_generator}>" "-DEMULATOR=${_emulator}"
            "-DOUTPUT=${_pages}" "-DSECTION=${ARG_SECTION}" "-DDATE=${ARG_DATE}" "-DSOURCE=${ARG_SOURCE}"
            "-DGZIP=${_gzip}" "-DSTAMP=${_stamp}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/argotWritePages.cmake"
    DEPENDS ${_generator} "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/argotWritePages.cmake"
    COMMENT "Writing the manual pages of ${target}"
    VERBATIM)
  add_custom_target(${target}-man ALL DEPENDS "${_stamp}")
  install(DIRECTORY "${_pages}/" DESTINATION "${ARG_DESTINATION}" ${_component})
endfunction()
