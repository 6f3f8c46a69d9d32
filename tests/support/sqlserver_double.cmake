# The SQL Server test double, run from its own folder next to the project.
add_library(bp_test_sqlserver_double STATIC ${CMAKE_CURRENT_LIST_DIR}/SqlServerDouble.cpp)
target_include_directories(bp_test_sqlserver_double PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bp_test_sqlserver_double PUBLIC Qt6::Core)
get_filename_component(BP_SQLSERVER_DOUBLE_DIR "${PROJECT_SOURCE_DIR}/../shared/sqlserver-double" ABSOLUTE)
target_compile_definitions(bp_test_sqlserver_double PRIVATE BP_SQLSERVER_DOUBLE_DIR="${BP_SQLSERVER_DOUBLE_DIR}")
