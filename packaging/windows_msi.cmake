# Run by cpack after the Windows zip: builds the Windows installer from the
# same staged files (dated at SOURCE_DATE_EPOCH by windows_zip.cmake), with
# Debian's msitools:
# - wixl builds the package from kontrola_vozidla.wxs;
# - msibuild adds what wixl 0.101 cannot write: the Environment table that
#   puts the program's folder on the system PATH (and takes it off again on
#   uninstall) with the actions that write it, REGISTER_DIR among the
#   properties passed to an installation run elevated, and the package code.
# Both run on a clock stopped at SOURCE_DATE_EPOCH (faketime): the package's
# summary information carries the time it was made. So the same commit
# gives the same bytes, wherever and whenever it is built.

foreach(tool IN ITEMS wixl msibuild faketime)
  find_program(${tool}_program ${tool})
  if(NOT ${tool}_program)
    message(FATAL_ERROR "The Windows installer needs ${tool}: apt-get install wixl msitools faketime")
  endif()
endforeach()

set(msi "${CPACK_PACKAGE_DIRECTORY}/kontrola_vozidla-${CPACK_PACKAGE_VERSION}-x64.msi")

# wixl takes the files by names relative to where it runs: the installer's
# files together in a folder of their own.
set(files "${CPACK_TOPLEVEL_DIRECTORY}/msi")
file(REMOVE_RECURSE "${files}")
file(MAKE_DIRECTORY "${files}")
foreach(name IN ITEMS kontrola_vozidla.exe kontrola_registra.exe PRIRUCKA.txt LICENSE.txt)
  file(COPY "${CPACK_TEMPORARY_DIRECTORY}/${name}" DESTINATION "${files}")
endforeach()
# Not the zip's README, which tells of the sample beside the programs.
file(COPY "${CPACK_KONTROLA_INSTALLED_README}" DESTINATION "${files}")

set(clock "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  # string(TIMESTAMP) gives SOURCE_DATE_EPOCH's time when it is set.
  string(TIMESTAMP package_time "%Y-%m-%d %H:%M:%S" UTC)
  set(clock "${faketime_program}" "${package_time}")
  find_program(TOUCH_PROGRAM touch REQUIRED)
  file(GLOB installed "${files}/*")
  execute_process(COMMAND "${TOUCH_PROGRAM}" -d "@$ENV{SOURCE_DATE_EPOCH}" ${installed}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
# A new package code for every commit, the same for every build of one.
string(UUID package_code NAMESPACE "${CPACK_KONTROLA_UPGRADE_CODE}"
       NAME "package ${CPACK_PACKAGE_VERSION} $ENV{SOURCE_DATE_EPOCH}" TYPE SHA1 UPPER)

file(REMOVE "${msi}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 ${clock}
          "${wixl_program}" -a x64 -o "${msi}" "${CPACK_KONTROLA_WXS}"
  WORKING_DIRECTORY "${files}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 ${clock}
          "${msibuild_program}" "${msi}"
          -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)"
          -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) VALUES ('ProgramsOnPath', '=-*PATH', '[~];[INSTALLDIR]', 'kontrola_vozidla.exe')"
          -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)"
          -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)"
          -q "UPDATE `Property` SET `Value` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;REGISTER_DIR' WHERE `Property` = 'SecureCustomProperties'"
          -s "Kontrola vozidla ${CPACK_PACKAGE_VERSION}" "kontrola_vozidla maintainers" "x64;1033" "{${package_code}}"
  COMMAND_ERROR_IS_FATAL ANY)
