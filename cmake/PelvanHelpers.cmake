# pelvan_library(NAME <target> [QT] [DEPS <libs...>])
# A library made of every .cpp in the calling folder (not in sub-folders); its folder is its include folder.
function(pelvan_library)
  cmake_parse_arguments(ARG "QT" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${ARG_NAME} STATIC ${sources} ${headers})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# pelvan_test(NAME <exe> LABEL <unit|db|gui> SOURCES <files...> DEPS <libs...> [GUI_MAIN])
# One GoogleTest program; every test in it is registered with CTest under the given label.
# GUI tests get a main that creates the QApplication on the offscreen platform after GoogleTest's own start.
function(pelvan_test)
  cmake_parse_arguments(ARG "GUI_MAIN" "NAME;LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  if(ARG_GUI_MAIN)
    target_link_libraries(${ARG_NAME} PRIVATE pelvan_gui_test_main)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${ARG_NAME}
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
