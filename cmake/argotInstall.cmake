# Installation of the program (with its completion scripts) and of the
# framework as a CMake package, and the packages built from them by CPack.
# Included from the top CMakeLists.txt after both targets exist.
#
# Components:
#   program       bin/kelvane-cli and the bash, zsh and fish completion scripts
#   development   libargot.a, libargot_testing.a, the public headers and the
#                 argot CMake package
include(CMakePackageConfigHelpers)

set(ARGOT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/argot")

# Where each shell looks for completions by convention, below the prefix.
set(ARGOT_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" CACHE STRING
    "Install directory of the bash completion script, relative to the prefix")
set(ARGOT_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions" CACHE STRING
    "Install directory of the zsh completion function, relative to the prefix")
set(ARGOT_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d" CACHE STRING
    "Install directory of the fish completion script, relative to the prefix")

# --- the program -----------------------------------------------------------
install(TARGETS kelvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
if(WIN32)
  install(FILES README.md DESTINATION . COMPONENT program)
else()
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
endif()

# The scripts are what the freshly built program prints, so they always match
# it. A cross-built program cannot run here: then there are none to install.
if(NOT CMAKE_CROSSCOMPILING)
  set(_argot_completions "${PROJECT_BINARY_DIR}/completions")
  set(_argot_scripts "")
  foreach(_shell_file IN ITEMS "bash|kelvane-cli" "zsh|_kelvane-cli" "fish|kelvane-cli.fish")
    string(REPLACE "|" ";" _shell_file "${_shell_file}")
    list(GET _shell_file 0 _shell)
    list(GET _shell_file 1 _file)
    set(_script "${_argot_completions}/${_shell}/${_file}")
    add_custom_command(
      OUTPUT "${_script}"
      COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:kelvane-cli> -DSHELL_NAME=${_shell}
              -DOUTPUT=${_script} -P "${PROJECT_SOURCE_DIR}/cmake/argotWriteCompletion.cmake"
      DEPENDS kelvane-cli "${PROJECT_SOURCE_DIR}/cmake/argotWriteCompletion.cmake"
      COMMENT "Generating the ${_shell} completion script of kelvane-cli"
      VERBATIM)
    list(APPEND _argot_scripts "${_script}")
    string(TOUPPER "${_shell}" _shell_upper)
    install(FILES "${_script}" DESTINATION "${ARGOT_${_shell_upper}_COMPLETION_DIR}" COMPONENT program)
  endforeach()
  add_custom_target(kelvane-cli-completions ALL DEPENDS ${_argot_scripts})
endif()

# --- the framework as a CMake package --------------------------------------
install(TARGETS argot argot_testing EXPORT argotTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# The public headers only: what only the framework itself needs is in
# detail/ folders, which stay behind, as do the script sources.
install(DIRECTORY argot/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/argot COMPONENT development
        FILES_MATCHING PATTERN "*.hpp"
        PATTERN "detail" EXCLUDE PATTERN "scripts" EXCLUDE)
install(EXPORT argotTargets NAMESPACE argot:: DESTINATION ${ARGOT_INSTALL_CMAKEDIR}
        COMPONENT development)
configure_package_config_file(cmake/argotConfig.cmake.in
                              "${PROJECT_BINARY_DIR}/argotConfig.cmake"
                              INSTALL_DESTINATION ${ARGOT_INSTALL_CMAKEDIR})
write_basic_package_version_file("${PROJECT_BINARY_DIR}/argotConfigVersion.cmake"
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/argotConfig.cmake" "${PROJECT_BINARY_DIR}/argotConfigVersion.cmake"
        DESTINATION ${ARGOT_INSTALL_CMAKEDIR} COMPONENT development)

# --- packages ----------------------------------------------------------------
# Linux: two .deb files, kelvane-cli (program) and libargot-dev (development).
# (In the .deb the zsh function moves to Debian's vendor-completions folder.)
# Windows: one .zip with the static .exe and the README.
set(CPACK_PACKAGE_NAME kelvane-cli)
set(CPACK_PACKAGE_VENDOR "kelvane-cli developers")
set(CPACK_PACKAGE_CONTACT "kelvane-cli developers <kelvane-cli@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_COMPONENTS_ALL program)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME "kelvane-cli-${PROJECT_VERSION}-windows-x86_64")
  set(CPACK_ARCHIVE_PROGRAM_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
else()
  list(APPEND CPACK_COMPONENTS_ALL development)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kelvane-cli)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libargot-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  # The first line of a description is the package's summary.
  set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Console program with four commands and shell completion
The kelvane-cli program with its completion scripts for bash, zsh and fish.")
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "The argot command-line framework for C++20
Static library, headers and CMake package: find_package(argot) gives argot::argot.")
  set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/argotDebianZsh.cmake")
  # The program is linked statically: it depends on no shared library.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
include(CPack)
cpack_add_component(program DISPLAY_NAME "kelvane-cli"
                    DESCRIPTION "The kelvane-cli program and its shell completion scripts")
cpack_add_component(development DISPLAY_NAME "argot"
                    DESCRIPTION "The argot command-line framework: static library, headers, CMake package")
