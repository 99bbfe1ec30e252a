// A test executable started by hand (one test, a filter) copies its installations from the same cache
// as under ctest, instead of running the schema scripts for every test.

#include <QtGlobal>

namespace {

const bool kCachePadrao = [] {
    if (qEnvironmentVariableIsEmpty("CORVANA_HOSTDB_CACHE")) qputenv("CORVANA_HOSTDB_CACHE", CORVANA_TEST_HOSTDB_CACHE);
    return true;
}();

}  // namespace
