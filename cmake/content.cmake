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

# Images, sheets, descriptors, fonts and sprite data made by tools/artc from assets/.
# One stamp for the whole art set: the tool rewrites only files whose bytes change.
file(GLOB_RECURSE qm_art_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/palette.txt ${CMAKE_SOURCE_DIR}/assets/sprites/*.spr ${CMAKE_SOURCE_DIR}/assets/art/*.art)
set(qm_art_stamp ${CMAKE_BINARY_DIR}/art.stamp)
add_custom_command(OUTPUT ${qm_art_stamp}
  COMMAND $<TARGET_FILE:artc> --source-res=${CMAKE_SOURCE_DIR}/res ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/res
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_art_stamp}
  DEPENDS artc ${qm_art_sources} ${qm_res_stamp}
  COMMENT "Drawing images from assets/")
add_custom_target(qm_art DEPENDS ${qm_art_stamp})
add_dependencies(qm_content qm_art)

# The built images must be exactly what the sources make (same sources, same bytes).
add_test(NAME content_art_matches_sources
  COMMAND $<TARGET_FILE:artc> --verify --source-res=${CMAKE_SOURCE_DIR}/res ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/res)

# Sound effects and music loops made by tools/sfxc from assets/sound/.
file(GLOB qm_sound_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sound/*.txt)
set(qm_sound_stamp ${CMAKE_BINARY_DIR}/sound.stamp)
add_custom_command(OUTPUT ${qm_sound_stamp}
  COMMAND $<TARGET_FILE:sfxc> ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/res
  COMMAND ${CMAKE_COMMAND} -E touch ${qm_sound_stamp}
  DEPENDS sfxc ${qm_sound_sources} ${qm_res_stamp}
  COMMENT "Synthesising sounds from assets/sound/")
add_custom_target(qm_sound DEPENDS ${qm_sound_stamp})
add_dependencies(qm_content qm_sound)
add_test(NAME content_sound_matches_sources
  COMMAND $<TARGET_FILE:sfxc> --verify ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/res)
