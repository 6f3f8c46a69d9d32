# barcode_bench: one barcode object drawn in the 43.10 mm box at 203 dpi into a reused 8-bit image,
# in whole dots and stretched, beside the same bars drawn straight with fillRect, and the encoding alone.
add_executable(barcode_bench ${CMAKE_CURRENT_LIST_DIR}/BarcodeBench.cpp)
target_link_libraries(barcode_bench PRIVATE bp_barcode benchmark::benchmark)
