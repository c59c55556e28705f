# Installation of the three programs side by side in one program folder (where nelo.ini and Kerno_int.ini
# belong), with a desktop entry for each and the icon. Called once the whole tree is configured, so that
# the targets of velmar and nelosetup exist.
include(GNUInstallDirs)
set(PELVAN_PROGRAM_DIR "${CMAKE_INSTALL_LIBDIR}/pelvan" CACHE STRING
    "Program folder of kerno, velmar and nelosetup, relative to the install prefix")

function(pelvan_install_programs)
  set(programs)
  foreach(program kerno velmar nelosetup)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  if(NOT programs)
    return()
  endif()
  install(TARGETS ${programs} RUNTIME DESTINATION ${PELVAN_PROGRAM_DIR})
  # The schema script goes with the set-up wizard, which looks beside itself first.
  install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql DESTINATION ${PELVAN_PROGRAM_DIR})
  if(IS_ABSOLUTE "${PELVAN_PROGRAM_DIR}")
    set(PELVAN_PROGRAM_PATH "${PELVAN_PROGRAM_DIR}")
  else()
    set(PELVAN_PROGRAM_PATH "${CMAKE_INSTALL_PREFIX}/${PELVAN_PROGRAM_DIR}")
  endif()
  foreach(program ${programs})
    configure_file(${PELVAN_INSTALL_FILES}/${program}.desktop.in ${PROJECT_BINARY_DIR}/desktop/pelvan-${program}.desktop
                   @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/desktop/pelvan-${program}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endforeach()
  install(FILES ${PELVAN_INSTALL_FILES}/pelvan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()
