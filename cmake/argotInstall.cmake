# Installation of the program (with its completion scripts and manual pages) and of the
# framework as a CMake package, and the packages built from them by CPack.
# Included from the top CMakeLists.txt after both targets exist.
#
# Components:
#   program       bin/kelvane-cli, the bash, zsh and fish completion scripts,
#                 the manual pages and the user README
#   development   libargot.a, libargot_testing.a, the public headers, the
#                 argot CMake package and the pkg-config file argot.pc
# Without the program (ARGOT_BUILD_PROGRAM off) only the second exists.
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
if(TARGET kelvane-cli)
  install(TARGETS kelvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  # Users get the short README; the repository's README and guide are for
  # those who build it.
  if(WIN32)
    install(FILES cmake/package-README.md DESTINATION . RENAME README.md COMPONENT program)
    install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT program)
  else()
    install(FILES cmake/package-README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md
            COMPONENT program)
  endif()

  # The scripts are what the freshly built program prints, and the pages what
  # its tree says (through a generator on kelvane-cli-commands), so they
  # always match it; the pages are compressed as Debian wants them. These are
  # the functions any program on the package has (cmake/argotPrograms.cmake);
  # a cross-built program cannot run here, so then there are none to install.
  argot_add_completions(kelvane-cli COMPONENT program BASH_DIR "${ARGOT_BASH_COMPLETION_DIR}"
                        ZSH_DIR "${ARGOT_ZSH_COMPLETION_DIR}" FISH_DIR "${ARGOT_FISH_COMPLETION_DIR}")
  set(ARGOT_PAGES_DATE "2026-12-21" CACHE STRING "Date on the manual pages (the release's date)")
  argot_add_manual_pages(kelvane-cli TREE kelvane-cli-commands HEADER cmd/root.hpp ROOT "cmd::tree()"
                         DATE "${ARGOT_PAGES_DATE}" SOURCE "kelvane-cli ${PROJECT_VERSION}" COMPONENT program)
  find_program(ARGOT_GZIP gzip)
endif()

# --- the framework as a CMake package --------------------------------------
install(TARGETS argot argot_testing EXPORT argotTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
# Configuration files (argot::config, find_package(argot COMPONENTS config)),
# when toml++ was found; toml++ is used inside the library only.
if(TARGET argot_config)
  install(TARGETS argot_config EXPORT argotTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
endif()
# The licence beside the headers and libraries it covers (the .deb carries it
# as its copyright file instead: cmake/argotDebian.cmake).
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/argot COMPONENT development)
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
# The functions that write and install a program's completion scripts and
# manual pages, and what they run at build time.
install(FILES cmake/argotPrograms.cmake cmake/argotStageCompletions.cmake cmake/argotWritePages.cmake
              cmake/argotPagesMain.cpp.in
        DESTINATION ${ARGOT_INSTALL_CMAKEDIR} COMPONENT development)

# For builds without CMake: pkg-config --cflags --libs argot (and
# argot-testing for argot::testing). Written at install time for the prefix
# installed into (cmake/argotWritePkgConfig.cmake says why), then installed.
set(_argot_pc "${PROJECT_BINARY_DIR}/pkgconfig")
install(CODE "set(SOURCE \"${PROJECT_SOURCE_DIR}/cmake\")
set(OUTPUT \"${_argot_pc}\")
set(PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
set(INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
set(LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
set(PROJECT_VERSION \"${PROJECT_VERSION}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/argotWritePkgConfig.cmake\")" COMPONENT development)
install(FILES "${_argot_pc}/argot.pc" "${_argot_pc}/argot-testing.pc"
        DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT development)
# And for argot::config: pkg-config --libs argot-config.
if(TARGET argot_config)
  install(FILES "${_argot_pc}/argot-config.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
          COMPONENT development)
endif()

if(NOT TARGET kelvane-cli)
  return()
endif()

# --- packages ----------------------------------------------------------------
# Linux: two .deb files, kelvane-cli (program) and libargot-dev (development).
# (In the .deb the zsh function moves to Debian's vendor-completions folder,
# and each package gets its copyright file and changelog: cmake/argotDebian.cmake.)
# Windows: one .zip with the static .exe, the user README and the licence.
set(ARGOT_PACKAGE_MAINTAINER
    "Seed 71c20135 maintainers <maintainers@users.noreply.c-seed-71c20135.example>"
    CACHE STRING "Maintainer of the packages: name <address>")
set(CPACK_PACKAGE_NAME kelvane-cli)
set(CPACK_PACKAGE_VENDOR "kelvane-cli developers")
set(CPACK_PACKAGE_CONTACT "${ARGOT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
# A clang build finds llvm-strip, which refuses the static program and ships
# it unstripped; GNU strip, where there is one, strips every build alike.
if(CMAKE_STRIP MATCHES "llvm-strip")
  find_program(ARGOT_GNU_STRIP NAMES strip PATHS /usr/bin NO_DEFAULT_PATH)
  if(ARGOT_GNU_STRIP)
    set(CMAKE_STRIP "${ARGOT_GNU_STRIP}" CACHE FILEPATH "Strip for the installed files (GNU strip)" FORCE)
  endif()
endif()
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
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ARGOT_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME kelvane-cli)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libargot-dev)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
  # The first line of a description is the package's summary; the lines
  # after it are at most 80 columns.
  set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "Console program with four commands and shell completion
The kelvane-cli program, with its completion scripts for bash, zsh and fish
and a manual page for each of its commands.")
  set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Command-line framework for C++20 (static library)
The argot framework: static library, headers, CMake package (find_package
gives argot::argot) and pkg-config file (argot).")
  # What the pre-build script adds to each package's staged files.
  set(CPACK_ARGOT_DEBIAN_DIR "${PROJECT_BINARY_DIR}/debian")
  set(CPACK_ARGOT_GZIP "${ARGOT_GZIP}")
  string(TIMESTAMP _argot_now "%Y" UTC)
  foreach(_package IN ITEMS kelvane-cli libargot-dev)
    set(ARGOT_DEBIAN_PACKAGE "${_package}")
    configure_file(cmake/debian/copyright.in "${CPACK_ARGOT_DEBIAN_DIR}/${_package}/copyright" @ONLY)
    configure_file(cmake/debian/changelog.in "${CPACK_ARGOT_DEBIAN_DIR}/${_package}/changelog" @ONLY)
  endforeach()
  configure_file(cmake/debian/kelvane-cli.lintian-overrides
                 "${CPACK_ARGOT_DEBIAN_DIR}/kelvane-cli/lintian-overrides" COPYONLY)
  set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/argotDebian.cmake")
  # The program is linked statically: it depends on no shared library.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
include(CPack)
cpack_add_component(program DISPLAY_NAME "kelvane-cli"
                    DESCRIPTION "The kelvane-cli program, its shell completion scripts and manual pages")
cpack_add_component(development DISPLAY_NAME "argot"
                    DESCRIPTION "The argot command-line framework: static library, headers, CMake and pkg-config files")
