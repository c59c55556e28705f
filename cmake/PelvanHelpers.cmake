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

# pelvan_test(NAME <exe> LABEL <unit|db|gui> SOURCES <files...> DEPS <libs...> [GUI_MAIN] [TIMEOUT <seconds>])
# One GoogleTest program, registered with CTest as one test under the given label: the program runs all its
# cases in one process (one process per case would spend most of the suite's time starting programs and
# building the template database again). A failure still names its cases: GoogleTest lists every failed case
# at the end of its output, which `ctest --output-on-failure` shows. TIMEOUT (default 600 seconds, three times
# that in a sanitizer build) is for the whole program.
# GUI tests get a main that creates the QApplication on the offscreen platform after GoogleTest's own start.
function(pelvan_test)
  cmake_parse_arguments(ARG "GUI_MAIN" "NAME;LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  if(ARG_GUI_MAIN)
    target_link_libraries(${ARG_NAME} PRIVATE pelvan_gui_test_main)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(PELVAN_ASAN)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    list(APPEND environment ${PELVAN_SANITIZER_ENVIRONMENT})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${environment}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()
