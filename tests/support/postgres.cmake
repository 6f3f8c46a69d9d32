# A throwaway PostgreSQL cluster for tests (and benchmarks) that need a real server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
add_library(bp_test_postgres STATIC ${CMAKE_CURRENT_LIST_DIR}/PostgresServer.cpp)
target_include_directories(bp_test_postgres PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bp_test_postgres PUBLIC Qt6::Core PkgConfig::LIBPQ)
