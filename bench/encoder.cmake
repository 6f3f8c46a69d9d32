# encoder_bench: our GS1-128 encoder beside libzint's on the same data (libzint only as the peer).
add_executable(encoder_bench ${CMAKE_CURRENT_LIST_DIR}/EncoderBench.cpp)
target_link_libraries(encoder_bench PRIVATE bp_encoder benchmark::benchmark zint)
