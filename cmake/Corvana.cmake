# Helpers shared by every folder's CMakeLists.

# Precompiled headers every Qt-based target shares, to keep the whole build quick.
set(CORVANA_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDateTime> <QByteArray> <QHash> <QMap>
  <vector> <memory> <functional> <string> <map>)

# One precompiled header for the whole build: each one weighs over 100 MB at -g1, and a copy per
# target filled the disk of a fresh machine. Every target compiles with the same effective flags
# (-fPIC last, same standard and warnings); the Qt module macros the targets add on top
# (QT_WIDGETS_LIB, ...) are not read by these headers, so the one file stays valid for all of them.
add_library(corvana_pch_base OBJECT ${CMAKE_CURRENT_LIST_DIR}/PchBase.cpp)
target_link_libraries(corvana_pch_base PRIVATE Qt6::Core)
target_precompile_headers(corvana_pch_base PRIVATE ${CORVANA_PCH_HEADERS})

function(corvana_pch target)
  target_precompile_headers(${target} REUSE_FROM corvana_pch_base)
endfunction()

# corvana_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per folder, registered with CTest. ./test runs them headless
# (QT_QPA_PLATFORM=offscreen) and points CORVANA_TEST_OUTPUT at build/test-output for the screenshots.
# Every one carries the Qt message guard (platform/rtl/testing): a Qt warning fails the running test;
# every one configured after platform/data carries its transaction guard (platform/data/testing): a
# test that ends with a session's transaction open fails.
# corvana_add_tests(<name> SOURCES <files...> LIBS <targets...> [ZONES <time zones...>])
# ZONES runs every test once per time zone (TZ of the test's environment, the zone appended to its name).
function(corvana_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ZONES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestInstallationCache.cpp)
  target_compile_definitions(${name} PRIVATE CORVANA_TEST_HOSTDB_CACHE="${CMAKE_BINARY_DIR}/hostdb-cache")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(TARGET platform_test_guard)
    target_link_libraries(${name} PRIVATE platform_test_guard)
  endif()
  if(TARGET platform_data_test_guard)
    target_link_libraries(${name} PRIVATE platform_data_test_guard)
  endif()
  corvana_pch(${name})
  # The sanitizers run everything some times slower: the time-outs of that tree only are raised.
  if(CORVANA_SANITIZE)
    set(discovery_timeout 300)
    set(test_timeout 1200)
  else()
    set(discovery_timeout 60)
    set(test_timeout 300)
  endif()
  if(NOT ARG_ZONES)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${discovery_timeout}
      PROPERTIES TIMEOUT ${test_timeout}
        # Every test opens a fresh installation: built once from the scripts, then copied.
        ENVIRONMENT "CORVANA_HOSTDB_CACHE=${CMAKE_BINARY_DIR}/hostdb-cache")
  endif()
  foreach(zone IN LISTS ARG_ZONES)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${discovery_timeout}
      TEST_SUFFIX "@${zone}"
      PROPERTIES TIMEOUT ${test_timeout}
        ENVIRONMENT "CORVANA_HOSTDB_CACHE=${CMAKE_BINARY_DIR}/hostdb-cache;TZ=${zone}")
  endforeach()
endfunction()

# The platform libraries a subsystem's screens and routines stand on.
set(CORVANA_PLATFORM_LIBS
  platform_rtl platform_hostdb platform_data platform_ui platform_report platform_textprint platform_net)

# corvana_subsystem(<target> [DEPENDS <targets...>] [SUBFOLDERS <folders...>])
# A subsystem folder: an object library of its *.cpp, so that the plug-ins and the test executable take
# the same objects. SUBFOLDERS adds the *.cpp of those folders (relative to this one) to the same
# library, for a subsystem whose screens use each other across its folders. Links the platform
# libraries and the DEPENDS targets that exist; nothing is created while the folders have no sources yet.
function(corvana_subsystem target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SUBFOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBFOLDERS)
    file(GLOB sub_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${sub_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS ARG_DEPENDS CORVANA_PLATFORM_LIBS)
    if(TARGET ${dep})
      target_link_libraries(${target} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC Qt6::Widgets)
  corvana_pch(${target})
endfunction()
