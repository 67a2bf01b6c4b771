# Run by CPack on the staged files of each .deb, before packing.
# - Debian's zsh looks for the functions that packages ship in
#   /usr/share/zsh/vendor-completions (site-functions is for the local
#   administrator, under /usr/local).
# - Each package carries its copyright file and its changelog (compressed
#   with no name or time, as Debian wants it) in /usr/share/doc/<package>/;
#   the program's package its lintian overrides. The licence that cmake
#   --install puts in share/doc/argot is that copyright file's text already.
file(GLOB _argot_zsh_dirs LIST_DIRECTORIES true
     "${CPACK_TEMPORARY_DIRECTORY}/usr/share/zsh/site-functions"
     "${CPACK_TEMPORARY_DIRECTORY}/*/usr/share/zsh/site-functions")
foreach(_dir IN LISTS _argot_zsh_dirs)
  get_filename_component(_zsh "${_dir}" DIRECTORY)
  file(RENAME "${_dir}" "${_zsh}/vendor-completions")
endforeach()

foreach(_pair IN ITEMS "program|kelvane-cli" "development|libargot-dev")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _component)
  list(GET _pair 1 _package)
  set(_root "${CPACK_TEMPORARY_DIRECTORY}/${_component}")
  if(NOT IS_DIRECTORY "${_root}")
    continue()
  endif()
  set(_doc "${_root}/usr/share/doc/${_package}")
  file(REMOVE_RECURSE "${_root}/usr/share/doc/argot")
  set(_from "${CPACK_ARGOT_DEBIAN_DIR}/${_package}")
  file(MAKE_DIRECTORY "${_doc}")
  file(COPY "${_from}/copyright" DESTINATION "${_doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(COPY "${_from}/changelog" DESTINATION "${_doc}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND "${CPACK_ARGOT_GZIP}" -9nf "${_doc}/changelog" RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "gzip of ${_doc}/changelog failed: ${_status}")
  endif()
  if(EXISTS "${_from}/lintian-overrides")
    set(_overrides "${_root}/usr/share/lintian/overrides")
    file(MAKE_DIRECTORY "${_overrides}")
    file(COPY_FILE "${_from}/lintian-overrides" "${_overrides}/${_package}")
  endif()
endforeach()
