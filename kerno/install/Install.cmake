# Installation of the three programs side by side in one program folder (where nelo.ini and Kerno_int.ini
# belong), with a desktop entry for each and the icon. Called once the whole tree is configured, so that
# the targets of velmar and nelosetup exist.
include(GNUInstallDirs)
set(PELVAN_PROGRAM_DIR "${CMAKE_INSTALL_LIBDIR}/pelvan" CACHE STRING
    "Program folder of kerno, velmar and nelosetup, relative to the install prefix")

function(pelvan_install_programs)
  include(GNUInstallDirs)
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
  # The schema script is installed beside the programs, so that an administrator can create the database with
  # the set-up wizard: nelosetup --script <program folder>/schema.sql (the wizard does not look for it by
  # itself; its script field or --script names the file).
  install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql ${PELVAN_INDEX_SQL} DESTINATION ${PELVAN_PROGRAM_DIR})
  # The desktop entries name the programs by their full path, which is known only at install time.
  install(CODE "
    set(PELVAN_PROGRAM_PATH \"\${CMAKE_INSTALL_PREFIX}/${PELVAN_PROGRAM_DIR}\")
    foreach(p ${programs})
      set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/pelvan-\${p}.desktop\")
      message(STATUS \"Installing: \${target}\")
      configure_file(\"${PELVAN_INSTALL_FILES}/\${p}.desktop.in\" \"\${target}\" @ONLY)
    endforeach()
  ")
  install(FILES ${PELVAN_INSTALL_FILES}/pelvan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endfunction()
