# The SQL Server test double, run from its own folder next to the project.
add_library(bp_test_sqlserver_double STATIC ${CMAKE_CURRENT_LIST_DIR}/SqlServerDouble.cpp)
target_include_directories(bp_test_sqlserver_double PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bp_test_sqlserver_double PUBLIC Qt6::Core)
# It lives beside the main checkout; a clone elsewhere (CI, a scratch copy) finds
# it at the workstation's shared folder, or wherever BP_SQLSERVER_DOUBLE_DIR says.
get_filename_component(bp_double_beside "${PROJECT_SOURCE_DIR}/../shared/sqlserver-double" ABSOLUTE)
if(EXISTS "${bp_double_beside}/tds_server.py")
  set(bp_double_default "${bp_double_beside}")
else()
  set(bp_double_default "/work/shared/sqlserver-double")
endif()
set(BP_SQLSERVER_DOUBLE_DIR "${bp_double_default}" CACHE PATH "Folder of the SQL Server test double (tds_server.py)")
target_compile_definitions(bp_test_sqlserver_double PRIVATE BP_SQLSERVER_DOUBLE_DIR="${BP_SQLSERVER_DOUBLE_DIR}")
