# A private CUPS scheduler for tests (and benchmarks) that print: its own
# folder, socket and queues, a PDF queue (cups-pdf) and a 203-dpi ZPL label
# printer writing to a file.
find_package(Cups REQUIRED)
add_library(bp_test_cups STATIC ${CMAKE_CURRENT_LIST_DIR}/CupsServer.cpp)
target_include_directories(bp_test_cups PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bp_test_cups PUBLIC Qt6::Core PRIVATE Cups::Cups)
