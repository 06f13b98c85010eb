# The Windows programs' version resources: add_version_resource(TARGET DESCRIPTION)
# gives TARGET a version resource with the product's name, the project's version and
# DESCRIPTION, which Windows shows in the file's properties.
set(VERSION_PRODUCT_NAME "Dovrel黑白棋 Dovrel Othello")

function(add_version_resource target description)
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(VERSION_INTERNAL_NAME ${output_name})
  set(VERSION_FILE_NAME ${output_name}${CMAKE_EXECUTABLE_SUFFIX})
  set(VERSION_DESCRIPTION "${description}")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc
                 @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
endfunction()
