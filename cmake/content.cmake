# Copies res/ into the build tree. The art and sound builders (tools/) add their own
# generation steps to qm_content.
file(GLOB_RECURSE qm_res_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*)
set(qm_res_stamp ${CMAKE_BINARY_DIR}/res.stamp)
add_custom_command(OUTPUT ${qm_res_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/res
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_res_stamp}
  DEPENDS ${qm_res_files}
  COMMENT "Copying res/ into the build tree")
add_custom_target(qm_content ALL DEPENDS ${qm_res_stamp})
