# data_lookup_bench: the item lookup on 1,000,000 items, ours beside the raw clients
# (sqlite3 C API, libpq). bench/data-lookup.sh makes the store and runs it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_executable(data_lookup_bench ${CMAKE_CURRENT_LIST_DIR}/DataLookupBench.cpp)
target_link_libraries(data_lookup_bench PRIVATE bp_data bp_test_postgres benchmark::benchmark PkgConfig::SQLITE3)
