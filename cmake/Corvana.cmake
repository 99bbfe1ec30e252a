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
# corvana_add_tests(<name> SOURCES <files...> LIBS <targets...> [ZONES <time zones...>] [CLOCKS <clocks...>])
# ZONES runs every test once per time zone (TZ of the test's environment, the zone appended to its name);
# CLOCKS once more per clock on UTC (CORVANA_RELOGIO of the test's environment, the clock appended).
function(corvana_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ZONES;CLOCKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/TestInstallationCache.cpp)
  corvana_links_twins(${name})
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
        # One value per property: the PRE_TEST discovery flattens a property's list into the others (the
        # installation cache comes from the test program's own default, TestInstallationCache.cpp).
        ENVIRONMENT "TZ=${zone}")
  endforeach()
  foreach(clock IN LISTS ARG_CLOCKS)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${discovery_timeout}
      TEST_SUFFIX "@${clock}"
      PROPERTIES TIMEOUT ${test_timeout}
        ENVIRONMENT "TZ=UTC"
        ENVIRONMENT_MODIFICATION "CORVANA_RELOGIO=set:${clock}")
  endforeach()
endfunction()

# The platform libraries a subsystem's screens and routines stand on.
set(CORVANA_PLATFORM_LIBS
  platform_rtl platform_hostdb platform_data platform_ui platform_report platform_textprint platform_net)

# The sanitizer tree's test executables link the system's folders as shared libraries.
# An object built under the sanitizers weighs several times its plain size (each string literal gets its
# red zones and a descriptor): copied into each of the test executables, the tree passed 15 GB and filled
# a build machine's disk. So there every object library of the system's folders (and the page engine's
# static library) has a shared twin, `<name>_shared`, built from the same objects, and
# corvana_link_shared_variants() (called once everything is configured) links the tests to the twins.
# The plug-ins and the host keep their own copies as in the plain build: a plug-in exports only its entry
# points and unloads with everything it holds.
# corvana_shared_variant(<target>) registers a library for a twin, corvana_links_twins(<target>) a
# program that links the twins there; nothing is done outside that tree.
# The twin is made at the end of the library's folder (where the library's sources are all known), and
# linked once everything is configured (every link any folder adds to the library is known then).
function(corvana_shared_variant target)
  if(CORVANA_SANITIZE)
    set_property(GLOBAL APPEND PROPERTY CORVANA_SHARED_VARIANTS ${target})
    # A deferred call reads its arguments when it runs: the name goes in as text.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL corvana_make_shared_variant [[${target}]])")
  endif()
endfunction()

function(corvana_make_shared_variant lib)
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "OBJECT_LIBRARY")
    # Its objects come in by linking the object library itself (corvana_link_shared_variants): that
    # brings the objects moc generated too, which $<TARGET_OBJECTS:...> leaves out.
    add_library(${lib}_shared SHARED ${CMAKE_SOURCE_DIR}/cmake/SharedTwin.cpp)
  else()
    # A static library's objects cannot be taken again: its few sources compile once more.
    get_target_property(sources ${lib} SOURCES)
    get_target_property(source_dir ${lib} SOURCE_DIR)
    list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
    add_library(${lib}_shared SHARED ${sources})
  endif()
  get_target_property(includes ${lib} INTERFACE_INCLUDE_DIRECTORIES)
  if(includes)
    target_include_directories(${lib}_shared PUBLIC ${includes})
  endif()
endfunction()

function(corvana_links_twins target)
  if(CORVANA_SANITIZE)
    set_property(GLOBAL APPEND PROPERTY CORVANA_TWIN_PROGRAMS ${target})
  endif()
endfunction()

# A list of link items with each registered library replaced by its twin (plain names and
# $<TARGET_NAME_IF_EXISTS:...> alike).
function(corvana_shared_items out)
  get_property(variants GLOBAL PROPERTY CORVANA_SHARED_VARIANTS)
  set(items "")
  foreach(item IN LISTS ARGN)
    if(item IN_LIST variants)
      set(item ${item}_shared)
    elseif(item MATCHES "^\\$<TARGET_NAME_IF_EXISTS:([^>]+)>$" AND CMAKE_MATCH_1 IN_LIST variants)
      set(item "$<TARGET_NAME_IF_EXISTS:${CMAKE_MATCH_1}_shared>")
    endif()
    list(APPEND items "${item}")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

# Links each twin to what its library links (the other libraries' twins in place of the libraries) and
# every test executable and benchmark to the twins. The properties are set, not appended through
# target_link_libraries, so that each name is found in the folder of the target that carries it.
function(corvana_link_shared_variants)
  get_property(variants GLOBAL PROPERTY CORVANA_SHARED_VARIANTS)
  foreach(lib IN LISTS variants)
    get_target_property(links ${lib} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    corvana_shared_items(links ${links})
    set_property(TARGET ${lib}_shared PROPERTY INTERFACE_LINK_LIBRARIES "${links}")
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      # The twins first: what the object library passes on (the page engine's static library) then
      # finds every symbol already defined and adds nothing of its own.
      list(APPEND links ${lib})
    endif()
    set_property(TARGET ${lib}_shared PROPERTY LINK_LIBRARIES "${links}")
  endforeach()
  get_property(programs GLOBAL PROPERTY CORVANA_TWIN_PROGRAMS)
  foreach(program IN LISTS programs)
    get_target_property(links ${program} LINK_LIBRARIES)
    if(links)
      corvana_shared_items(links ${links})
      set_property(TARGET ${program} PROPERTY LINK_LIBRARIES "${links}")
    endif()
  endforeach()
endfunction()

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
  corvana_shared_variant(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep IN LISTS ARG_DEPENDS CORVANA_PLATFORM_LIBS)
    if(TARGET ${dep})
      target_link_libraries(${target} PUBLIC ${dep})
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC Qt6::Widgets)
  corvana_pch(${target})
endfunction()
