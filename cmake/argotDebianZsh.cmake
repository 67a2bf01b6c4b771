# Run by CPack on the staged files of the .deb, before packing: Debian's zsh
# looks for the functions that packages ship in /usr/share/zsh/vendor-completions
# (site-functions is for the local administrator, under /usr/local).
file(GLOB _argot_zsh_dirs LIST_DIRECTORIES true
     "${CPACK_TEMPORARY_DIRECTORY}/usr/share/zsh/site-functions"
     "${CPACK_TEMPORARY_DIRECTORY}/*/usr/share/zsh/site-functions")
foreach(_dir IN LISTS _argot_zsh_dirs)
  get_filename_component(_zsh "${_dir}" DIRECTORY)
  file(RENAME "${_dir}" "${_zsh}/vendor-completions")
endforeach()
