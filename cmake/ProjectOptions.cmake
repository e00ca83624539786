# One interface target that every project target links, so flags live in one place.
add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2)
if(VELMORA_WERROR)
  target_compile_options(velmora_options INTERFACE -Werror)
endif()
if(VELMORA_SANITIZE)
  # float-cast-overflow is not part of "undefined" in GCC: a stored 1e300 cast to an integer
  # would otherwise pass unseen.
  target_compile_options(velmora_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Adds every folder below the current one that has a CMakeLists.txt, in name order, so a new
# group of tests, benchmarks or tools needs no edit here.
function(velmora_add_all_subdirectories)
  file(GLOB dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT dirs)
  foreach(dir ${dirs})
    if(IS_DIRECTORY "${dir}" AND EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
if(VELMORA_FUZZ)
  # Coverage for libFuzzer in every library a target links; the targets add the fuzzer's main.
  target_compile_options(velmora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(velmora_options INTERFACE -fsanitize=address,undefined)
endif()
