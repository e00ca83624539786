# Copies assets/ into the web build's preload tree, less the photos the page fetches on demand.
file(REMOVE_RECURSE "${DST}")
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f ${files})
  if(NOT f MATCHES "^img[0-9]+\\.jpg$")
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(COPY "${SRC}/${f}" DESTINATION "${dir}")
  endif()
endforeach()
