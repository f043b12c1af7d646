# Copies the res/ tree into the build tree, when there is one.
if(EXISTS "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
