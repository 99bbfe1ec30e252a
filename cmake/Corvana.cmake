# Helpers shared by every folder's CMakeLists.

# Precompiled headers every Qt-based target shares, to keep the whole build quick.
set(CORVANA_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDateTime> <QByteArray> <QHash> <QMap>
  <vector> <memory> <functional> <string> <map>)

function(corvana_pch target)
  target_precompile_headers(${target} PRIVATE ${CORVANA_PCH_HEADERS})
endfunction()

# corvana_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per folder, registered with CTest. ./test runs them headless
# (QT_QPA_PLATFORM=offscreen) and points CORVANA_TEST_OUTPUT at build/test-output for the screenshots.
function(corvana_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  corvana_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
