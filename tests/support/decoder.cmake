# bp_test_decoder: draw module patterns into grey images and read barcodes back with zxing-cpp.
# No Qt, so the encoder-only builds (sanitizers, fuzzer) can use it as well.
if(NOT TARGET bp_test_decoder)
  find_package(ZXing REQUIRED)
  add_library(bp_test_decoder STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BarcodeDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/BarcodeDecoder.cpp
  )
  target_include_directories(bp_test_decoder PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(bp_test_decoder PUBLIC ZXing::ZXing)
  # We read bytes(), not text(); this only silences the header's transition notice.
  target_compile_definitions(bp_test_decoder PRIVATE ZX_USE_UTF8)
endif()
