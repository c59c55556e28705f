# Build time. CI builds everything twice (the normal build and the sanitizer build) on two cores; most of that
# time goes to optimising and to debug information, to the Qt headers parsed again in every widget file, and to
# linking the programs against large static libraries. The settings below shorten these without changing what
# is built, tested or checked.

# PELVAN_DEBUG_INFO: "full" (-g, what RelWithDebInfo has by default) or "lines" (-g1, or clang's
# -gline-tables-only: function names and line numbers, which is what a backtrace or a sanitizer's stack trace
# shows, at about two thirds of the compile time). CI builds with "lines".
set(PELVAN_DEBUG_INFO "full" CACHE STRING "Debug information: full (-g) or lines (function names and line numbers)")
set_property(CACHE PELVAN_DEBUG_INFO PROPERTY STRINGS full lines)
if(PELVAN_DEBUG_INFO STREQUAL "lines")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gline-tables-only>)
  else()
    add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  endif()
elseif(NOT PELVAN_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "PELVAN_DEBUG_INFO is full or lines, not ${PELVAN_DEBUG_INFO}")
endif()

# The sanitizer build optimises with -O1, the level AddressSanitizer recommends: its checks are the same, its
# stack traces more exact than with -O2, and it compiles in less time.
if(PELVAN_ASAN)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endif()

# Linking with lld (scripts/setup installs it) where it is present: GNU ld takes several times as long for a
# program made of the project's static libraries with their debug information.
option(PELVAN_LLD "Link with lld when it is installed" ON)
if(PELVAN_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld PELVAN_HAVE_LLD)
  if(PELVAN_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Precompiled headers of the widget libraries: the Qt widget headers that most of their files include. The first
# library that asks for them compiles them, every later one reuses that (the widget libraries are compiled with
# the same flags; where one does not fit, GCC says so (-Winvalid-pch) and reads the headers as usual).
set(PELVAN_QT_PRECOMPILED_HEADERS
    <QCheckBox> <QComboBox> <QDateEdit> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QPushButton>
    <QRadioButton> <QVBoxLayout> <QWidget> <algorithm> <functional> <map> <memory> <string> <vector>)
function(pelvan_precompile_qt_headers target)
  get_property(owner GLOBAL PROPERTY PELVAN_QT_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PELVAN_QT_PRECOMPILED_HEADERS})
    set_property(GLOBAL PROPERTY PELVAN_QT_PCH_OWNER ${target})
  endif()
endfunction()

# The report client's widget library is made in kerno/CMakeLists.txt without pelvan_library; it gets the same
# precompiled headers once every folder has been read.
function(pelvan_precompile_late_qt_headers)
  if(TARGET kernoui)
    pelvan_precompile_qt_headers(kernoui)
  endif()
endfunction()
cmake_language(DEFER CALL pelvan_precompile_late_qt_headers)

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
    pelvan_precompile_qt_headers(${ARG_NAME})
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
    # The test program's own files are compiled without optimisation (still with the sanitizers): most of a
    # sanitizer build's time went into optimising GoogleTest's expanded assertions, while the code under test,
    # in the libraries, keeps -O1.
    target_compile_options(${ARG_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O0>)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    list(APPEND environment ${PELVAN_SANITIZER_ENVIRONMENT})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${environment}"
    TIMEOUT ${ARG_TIMEOUT})
endfunction()
