# dr_library(<name> [DEPS ...]): a static library made of every .cpp/.h in the
# calling folder. Each subsystem folder is one library.
function(dr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A subsystem that has no code yet still gives a target others can link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# Where the tests record the statements they make the program send, for the
# T-SQL check of tests/sql (db::statementlog).
set(DR_SQL_LOG ${CMAKE_BINARY_DIR}/sql/statements.jsonl)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sql)

# Qt Test compiles the test's source and build folders into every file that
# links it (for QFINDTESTDATA, which no test uses): absolute paths that kept
# ccache's direct mode from sharing test objects between clones in different
# folders, and the test executables from sharing one precompiled header.
if(TARGET Qt6::Test)
  set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()

# The headers (nearly) every test file reads: GoogleTest, GoogleMock and the
# Qt classes the tests drive most. They are compiled once, into the
# precompiled header of test_pch, and every test executable reuses it (its
# flags are the test executables' own). Qt's module headers (<QtWidgets>)
# would make a header twice as costly to build for a smaller gain. ccache
# caches the compiles that use it when CCACHE_SLOPPINESS allows pch_defines
# and time_macros (scripts/build).
set(DR_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <QApplication> <QWidget> <QPushButton> <QLineEdit>
    <QLabel> <QTest> <QString> <QVariant> <QDateTime> <QTimer> <QTemporaryDir>)
option(DR_TEST_PCH "Precompile the headers every test reads" ON)

function(dr_test_precompiled_headers target)
  if(NOT DR_TEST_PCH)
    return()
  endif()
  if(NOT TARGET test_pch)
    set(source ${CMAKE_BINARY_DIR}/test_pch/test_pch.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// Only here to carry the tests' precompiled header.\n")
    endif()
    add_library(test_pch OBJECT ${source})
    target_link_libraries(test_pch PRIVATE test_support GTest::gtest GTest::gmock)
    target_compile_options(test_pch PRIVATE -Wall -Wextra)
    target_precompile_headers(test_pch PRIVATE ${DR_TEST_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM test_pch)
endfunction()

# dr_test(<name> [RECURSE] [COST n] [DEPS ...]): one GoogleTest executable
# made of every .cpp in the calling folder (RECURSE: and in its subfolders,
# for a subsystem whose tests mirror its source folders), registered with
# CTest test by test. COST: CTest starts costlier tests first, so that a long
# one does not begin last on a machine that has no timings of earlier runs.
function(dr_test name)
  cmake_parse_arguments(ARG "RECURSE" "COST" "DEPS" ${ARGN})
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  dr_test_precompiled_headers(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name} program_folder)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED sql_statements ENVIRONMENT "DR_SQL_LOG=${DR_SQL_LOG}" ${cost})
endfunction()
