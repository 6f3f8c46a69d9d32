# labels_bench: one "30 x 20" label composed and drawn at 203 dpi into a reused
# 8-bit image, beside bare Qt drawing the same content; 1,000 labels into one PDF.
add_executable(labels_bench ${CMAKE_CURRENT_LIST_DIR}/LabelsBench.cpp)
target_link_libraries(labels_bench PRIVATE bp_labels bp_encoder benchmark::benchmark)
