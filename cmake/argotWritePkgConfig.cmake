# Writes argot.pc, argot-testing.pc and argot-config.pc for the prefix being installed into,
# at install time: cmake --install --prefix P gives P, the .deb gives /usr
# (CPack stages it with DESTDIR). No -std=, so a consumer's own standard
# (C++20 or later) is the one it compiles with.
#
# The prefix is found from the file's own place (${pcfiledir}), so that an
# install moved elsewhere (a staged tree, an unpacked archive, a package
# manager's cache) still compiles; only /usr, the distribution's, which is
# never moved, is written plainly: pkg-config leaves -I/usr/include out of its
# answer only when it reads that path as it is.
#   cmake -DSOURCE=<cmake folder> -DOUTPUT=<folder> -DPREFIX=<prefix> -DINCLUDEDIR=<dir>
#         -DLIBDIR=<dir> -DPROJECT_VERSION=<version> -P argotWritePkgConfig.cmake
set(ARGOT_PC_PREFIX "${PREFIX}")
if(NOT PREFIX STREQUAL "/usr" AND NOT IS_ABSOLUTE "${LIBDIR}" AND NOT IS_ABSOLUTE "${INCLUDEDIR}")
  # lib/x86_64-linux-gnu/pkgconfig -> ${pcfiledir}/../../..
  string(REGEX REPLACE "/+$" "" _argot_pc_dir "${LIBDIR}/pkgconfig")
  string(REGEX REPLACE "[^/]+" ".." _argot_up "${_argot_pc_dir}")
  set(ARGOT_PC_PREFIX "\${pcfiledir}/${_argot_up}")
endif()
foreach(_kind IN ITEMS INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE "${${_kind}}")
    set(ARGOT_PC_${_kind} "${${_kind}}")
  else()
    set(ARGOT_PC_${_kind} "\${prefix}/${${_kind}}")
  endif()
endforeach()
foreach(_module IN ITEMS argot argot-testing argot-config)
  configure_file("${SOURCE}/${_module}.pc.in" "${OUTPUT}/${_module}.pc" @ONLY)
endforeach()
