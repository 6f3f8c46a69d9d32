# Printing a prepared template: the template table, the current printer, the
# print dialog's use and the page on the printing system.
target_sources(bp_labels PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LabelPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagePrinting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateTable.cpp
)
target_link_libraries(bp_labels PUBLIC bp_platform_print bp_platform_ui)
