# Installation of the three programs and the demo database generator side by side in one program folder
# (where nelo.ini and Kerno_int.ini belong), with launchers on the PATH, and for each program a desktop entry,
# icons, AppStream metainfo and a manual page made from its --help; kerno also gets its bash completion.
# Called once the whole tree is configured, so that the targets of velmar, nelosetup and pelvan-demo-db exist.
include(GNUInstallDirs)
# The programs read nelo.ini from the folder they run from (the launchers are links to them, which they
# follow), so the folder is one fixed place on every desktop.
set(PELVAN_PROGRAM_FOLDER "/opt/pelvan" CACHE PATH "Program folder of the programs and nelo.ini (absolute)")
# The folder used to be a path relative to the install prefix under this name.
unset(PELVAN_PROGRAM_DIR CACHE)
# Runs in the top-level folder's scope (deferred), so everything it needs is set here or in the cache.
function(pelvan_install_programs)
  include(GNUInstallDirs)
  # The date of the release in the metainfo, the manual pages and the package's changelog: today, or the day
  # SOURCE_DATE_EPOCH names for a build that must come out the same.
  string(TIMESTAMP PELVAN_RELEASE_DATE "%Y-%m-%d" UTC)

  # The one-line description of each command in its manual page.
  set(PELVAN_SUMMARY_kerno "rapportages, grafieken en exports over de vergunningenadministratie")
  set(PELVAN_SUMMARY_velmar "brengt de documentsjablonen in lijn met een nieuwe release")
  set(PELVAN_SUMMARY_nelosetup "stelt de verbinding met de database in en voert databasescripts uit")
  set(PELVAN_SUMMARY_pelvan-demo-db "maakt een demodatabase met reproduceerbare gegevens")
  # The sizes of the icons drawn from the SVG for desktops that take bitmaps.
  set(PELVAN_ICON_SIZES 16 22 24 32 48 64 128 256)

  set(programs)
  foreach(program kerno velmar nelosetup)
    if(TARGET ${program})
      list(APPEND programs ${program})
    endif()
  endforeach()
  if(NOT programs)
    return()
  endif()
  set(commands ${programs})
  if(TARGET pelvan-demo-db)
    list(APPEND commands pelvan-demo-db)
  endif()
  set(folder ${PELVAN_PROGRAM_FOLDER})
  set(files ${CMAKE_BINARY_DIR}/install-files)
  file(MAKE_DIRECTORY ${files})

  install(TARGETS ${commands} RUNTIME DESTINATION ${folder})
  # The schema script is installed beside the programs, so that an administrator can create the database with
  # the set-up wizard: nelosetup --script <program folder>/schema.sql (the wizard does not look for it by
  # itself; its script field or --script names the file).
  install(FILES ${PROJECT_SOURCE_DIR}/db/schema.sql ${PELVAN_INDEX_SQL} DESTINATION ${folder})

  # Launchers on the PATH: links to the programs in their folder.
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    foreach(p ${commands})
      message(STATUS \"Installing: \${bin}/\${p} -> ${folder}/\${p}\")
      file(CREATE_LINK \"${folder}/\${p}\" \"\${bin}/\${p}\" SYMBOLIC)
    endforeach()
  ")

  # Manual pages from each command's --help, made again when the command changes.
  set(generated)
  foreach(p ${commands})
    set(page ${files}/${p}.1.gz)
    add_custom_command(OUTPUT ${page}
      COMMAND sh ${PELVAN_INSTALL_FILES}/make-manpage $<TARGET_FILE:${p}> ${p} ${PELVAN_SUMMARY_${p}}
              ${PROJECT_VERSION} ${PELVAN_RELEASE_DATE} ${folder} ${page}
      DEPENDS ${p} ${PELVAN_INSTALL_FILES}/make-manpage
      COMMENT "Writing the manual page of ${p}" VERBATIM)
    list(APPEND generated ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()

  find_program(PELVAN_RSVG_CONVERT rsvg-convert)
  foreach(p ${programs})
    set(id nl.pelvan.${p})
    configure_file(${PELVAN_INSTALL_FILES}/${p}.desktop.in ${files}/${id}.desktop @ONLY)
    configure_file(${PELVAN_INSTALL_FILES}/${p}.metainfo.xml.in ${files}/${id}.metainfo.xml @ONLY)
    install(FILES ${files}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${files}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(svg ${PELVAN_INSTALL_FILES}/icons/${p}.svg)
    install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg)
    if(PELVAN_RSVG_CONVERT)
      foreach(size ${PELVAN_ICON_SIZES})
        set(png ${files}/icons/${size}/${id}.png)
        add_custom_command(OUTPUT ${png}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${files}/icons/${size}
          COMMAND ${PELVAN_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
          DEPENDS ${svg} VERBATIM)
        list(APPEND generated ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
      endforeach()
    else()
      message(WARNING "rsvg-convert not found (scripts/setup installs it): the icons are installed as SVG only")
    endif()
  endforeach()
  add_custom_target(pelvan_install_files ALL DEPENDS ${generated})

  if(TARGET kerno)
    install(FILES ${PELVAN_INSTALL_FILES}/kerno.bash-completion
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kerno)
  endif()
endfunction()
