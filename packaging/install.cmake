# The installed layout (make install) and the Debian package (make deb).
#
#   PREFIX/bin/dietrix, dietrix-data
#   PREFIX/share/dietrix/          the shipped data, copied into each user's data directory
#   PREFIX/share/man/man1/         dietrix.1.gz, dietrix-data.1.gz
#   PREFIX/share/doc/dietrix/      README.md, README.data.md, keys.md, copyright
#
# Nothing in the executables names the prefix: dietrix finds its shipped data as ../share/dietrix
# beside itself, so a DESTDIR tree or an unpacked package works where it lies.

# Packages the program needs at run time that are not libraries it links (fonts, helper programs).
# The libraries are found by dpkg-shlibdeps from the executables, so they need no entry here.
#   fonts-dejavu-core   the PDF reports are set in DejaVu Sans and DejaVu Sans Mono
set(DIETRIX_DEBIAN_DEPENDS fonts-dejavu-core)
# Packages only some installations use.
#   cups-client         lp, which sends a report to the printer that the settings name
set(DIETRIX_DEBIAN_SUGGESTS cups-client)

# The shipped data: a clean data directory of its own, built from the sources like build/demo but
# never run on, so that nothing a run leaves in build/demo (client files, locks) is installed.
set(shipped_data ${CMAKE_BINARY_DIR}/shipped-data)
add_custom_command(
  OUTPUT ${shipped_data}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shipped_data}
  COMMAND $<TARGET_FILE:dietrix-data> build ${CMAKE_SOURCE_DIR}/data ${shipped_data}
  COMMAND ${CMAKE_COMMAND} -E touch ${shipped_data}.stamp
  DEPENDS dietrix-data ${data_sources}
  COMMENT "Building the shipped data directory")
add_custom_target(shipped_data ALL DEPENDS ${shipped_data}.stamp)

# Manual pages: scdoc sources in man/, built to roff with the project's version.
find_program(DIETRIX_SCDOC scdoc REQUIRED)
set(man_pages dietrix.1 dietrix-data.1)
set(man_outputs "")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
foreach(page ${man_pages})
  set(out ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${out} ${out}.gz
    COMMAND ${CMAKE_SOURCE_DIR}/man/build-page ${CMAKE_SOURCE_DIR}/man/${page}.scd ${out}
            ${PROJECT_VERSION}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.scd ${CMAKE_SOURCE_DIR}/man/build-page
    COMMENT "Building the manual page ${page}")
  list(APPEND man_outputs ${out} ${out}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_outputs})

set(doc_dir share/doc/dietrix)
install(TARGETS dietrix dietrix-data RUNTIME DESTINATION bin)
install(DIRECTORY ${shipped_data}/ DESTINATION share/dietrix
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        PATTERN ".*" EXCLUDE)
foreach(page ${man_pages})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION share/man/man1)
endforeach()
install(FILES README.md docs/keys.md packaging/copyright DESTINATION ${doc_dir})
install(FILES data/README.md DESTINATION ${doc_dir} RENAME README.data.md)

# The package's own changelog, only in the package (a component that a plain install leaves out).
set(DIETRIX_DEBIAN_REVISION 1)
configure_file(packaging/changelog.Debian.in ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
          > ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${doc_dir}
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dietrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dietrix maintainers")
set(CPACK_PACKAGE_CONTACT "Dietrix maintainers <maintainers@users.noreply.c-seed-0b96e070.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "diet and fitness counselling suite for the terminal")
# The package's long description (CPack indents it under the summary; an empty line is a break).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dietrix is a text-mode suite for diet and fitness counselling. A counsellor
enters what a client eats and sees every nutrient against the recommended
allowances as bars, charts and tables, ranks foods by a nutrient, writes
comments for the report, and keeps client files with visits, energy needs, a
progress graph and a weekly activity schedule.

The package ships a food data base of 2025 foods from the USDA Standard
Reference, allowance sets from the Dietary Reference Intakes, and the data
tool dietrix-data.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DIETRIX_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN DIETRIX_DEBIAN_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN DIETRIX_DEBIAN_SUGGESTS ", " CPACK_DEBIAN_PACKAGE_SUGGESTS)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};dietrix;ALL;/"
                                 "${CMAKE_BINARY_DIR};dietrix;debian;/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
