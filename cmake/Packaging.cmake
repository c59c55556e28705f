# The Debian package of the programs (scripts/package builds it with CPack from the normal build folder): what
# the install rules of kerno/install/Install.cmake put in place, plus the package's own documents. The
# dependencies on libraries come from the programs themselves (dpkg-shlibdeps); the packages they load at run
# time without linking them are named here.
if(NOT PELVAN_GUI OR PELVAN_FUZZ OR NOT PELVAN_INSTALL_FILES)
  return()
endif()
include(GNUInstallDirs)

set(PELVAN_PACKAGE_MAINTAINER "Pelvan beheer <beheer@pelvan.example>" CACHE STRING
    "Maintainer of the Debian package: name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelvan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Pelvan)
set(CPACK_PACKAGE_CONTACT "${PELVAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "management information, document update and set-up for permits")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Three desktop programs for the licensing staff of a municipality, sharing\n"
    "one Firebird database and the settings file nelo.ini in their program\n"
    "folder /opt/pelvan:\n"
    " kerno: report client with 21 report modules, charts, lists, printing\n"
    " and spreadsheet, CSV and PDF export, also without a window;\n"
    " velmar: document update tool that brings the municipality's document\n"
    " templates in line with a release;\n"
    " nelosetup: set-up wizard for the database connection and scripts.\n"
    "The demo database generator pelvan-demo-db and the database scripts\n"
    "schema.sql and report-indexes.sql are included.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Dutch texts for its dialogs; the database engine for database files on the desktop itself (the
# demo database and a database without a server address), which the client library loads when it needs it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "firebird3.0-server-core")
# The install rules put the program folder at an absolute place (/opt/pelvan); the package is staged with
# DESTDIR so that it lands there inside the package, never on the building machine.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Installing (and so packaging) builds nothing by itself: scripts/package builds the programs and the files made
# for the package first, and the rest of the tree (tests, benchmarks) has no part in the package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)

# The package's documents: its copyright, its changelog (compressed without a time stamp) and the note for
# lintian that explains the program folder under /opt.
string(TIMESTAMP PELVAN_RELEASE_DATE_RFC2822 "%a, %d %b %Y 00:00:00 +0000" UTC)
set(pelvan_package_files ${CMAKE_BINARY_DIR}/package-files)
configure_file(${PELVAN_INSTALL_FILES}/changelog.in ${pelvan_package_files}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -f ${pelvan_package_files}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PELVAN_INSTALL_FILES}/copyright ${pelvan_package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelvan)
install(FILES ${PELVAN_INSTALL_FILES}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pelvan)

include(CPack)
