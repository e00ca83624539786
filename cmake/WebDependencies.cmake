# The WebAssembly build's libraries: Debian's sources built by scripts/web_libs.sh into one prefix,
# given as CMAKE_PREFIX_PATH. Their static builds export only "-static" targets, named here as
# the native build names them, so the layers' CMake files stay the same for both.
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_ttf 2.20 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(Freetype REQUIRED CONFIG)
find_package(harfbuzz REQUIRED CONFIG)
# Its exported include directory lacks the prefix it was installed into.
get_filename_component(_velmora_hb_prefix "${harfbuzz_DIR}/../../.." ABSOLUTE)
set_target_properties(harfbuzz::harfbuzz PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_velmora_hb_prefix}/include/harfbuzz")
find_package(Threads REQUIRED)
find_package(SQLiteCpp REQUIRED)  # with its bundled SQLite, built without threads
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
foreach(pair SDL2::SDL2=SDL2::SDL2-static SDL2_ttf::SDL2_ttf=SDL2_ttf::SDL2_ttf-static
             SDL2_image::SDL2_image=SDL2_image::SDL2_image-static)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${target})
  endif()
endforeach()
if(NOT TARGET SQLite::SQLite3)
  add_library(SQLite::SQLite3 INTERFACE IMPORTED)
  target_link_libraries(SQLite::SQLite3 INTERFACE sqlite3)
endif()

# Without exceptions the app's catch sites never run: a bad script line would abort the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
