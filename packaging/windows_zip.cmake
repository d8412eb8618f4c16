# Run by cpack once it has zipped the Windows package: makes the zip again
# from the files it staged, the same bytes wherever and whenever it is
# built. One folder named after the package, its files in the order of
# their names, each dated at SOURCE_DATE_EPOCH in UTC, with no owner, no
# extra time fields and no entries for directories (Info-ZIP's zip -X -D,
# Debian package zip); cpack's own zip has the owner and the local time
# of the build.

find_program(ZIP_PROGRAM zip)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "The Windows zip needs Info-ZIP's zip: apt-get install zip")
endif()
find_program(TOUCH_PROGRAM touch REQUIRED)

# The staged folder, CPACK_TEMPORARY_DIRECTORY, is named after the package.
file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT members)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  foreach(member IN LISTS members)
    execute_process(
      COMMAND "${TOUCH_PROGRAM}" -d "@$ENV{SOURCE_DATE_EPOCH}" "${CPACK_TOPLEVEL_DIRECTORY}/${member}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE "${package}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${ZIP_PROGRAM}" -X -D -q "${package}" ${members}
    WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
