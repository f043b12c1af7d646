# Copies res/ into the build tree. The art and sound builders (tools/) add their own
# generation steps to qm_content.
file(GLOB_RECURSE qm_res_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*)
set(qm_res_stamp ${CMAKE_BINARY_DIR}/res.stamp)
add_custom_command(OUTPUT ${qm_res_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/res
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/res -DDST=${CMAKE_BINARY_DIR}/res
          -P ${CMAKE_SOURCE_DIR}/cmake/copy_res.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_res_stamp}
  DEPENDS ${qm_res_files}
  COMMENT "Copying res/ into the build tree")
add_custom_target(qm_content ALL DEPENDS ${qm_res_stamp})
