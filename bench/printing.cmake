# printing_bench: one "30 x 20" label from the confirmed print dialog to the job
# handed to CUPS (our own time), and the time CUPS's drivers then take on a ZPL
# label printer and a PDF printer, on a private scheduler.
find_package(Cups REQUIRED)
add_executable(printing_bench ${CMAKE_CURRENT_LIST_DIR}/PrintingBench.cpp)
target_link_libraries(printing_bench PRIVATE bp_labels bp_test_cups Cups::Cups benchmark::benchmark)
