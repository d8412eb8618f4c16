# Run by cpack once it has made the Debian package. cpack gives the three
# members of the package's ar container the modes of the files it wrote
# them from, which depend on the umask of the build; they become 100644
# here, as dpkg-deb writes them, so that the package is the same bytes
# wherever it is built. (A header is 60 bytes: name 16, time 12, owner 6,
# group 6, mode 8, size 10, end 2; each member's data follows it, padded
# to an even size.)

find_program(DD_PROGRAM dd REQUIRED)
set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/ar_member_mode")
file(WRITE "${mode_file}" "100644  ")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${package}" package_size)
  set(header_at 8)  # after "!<arch>\n"
  while(header_at LESS package_size)
    file(READ "${package}" header OFFSET ${header_at} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${header_at}")
    endif()
    math(EXPR mode_at "${header_at} + 40")
    execute_process(
      COMMAND "${DD_PROGRAM}" "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
      INPUT_FILE "${mode_file}"
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header_at "${header_at} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
