# Writes argot.pc, argot-testing.pc and argot-config.pc for the prefix being installed into,
# at install time: cmake --install --prefix P gives P, the .deb gives /usr
# (CPack stages it with DESTDIR). Plain paths (-I/usr/include), which
# pkg-config leaves out where the compiler searches anyway; no -std=, so a
# consumer's own standard (C++20 or later) is the one it compiles with.
#   cmake -DSOURCE=<cmake folder> -DOUTPUT=<folder> -DPREFIX=<prefix> -DINCLUDEDIR=<dir>
#         -DLIBDIR=<dir> -DPROJECT_VERSION=<version> -P argotWritePkgConfig.cmake
set(ARGOT_PC_PREFIX "${PREFIX}")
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
