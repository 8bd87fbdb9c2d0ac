# The target `lint`: clang-format, clang-tidy and shellcheck. clang-tidy is slow, so it leaves a
# stamp for each source and runs again only when that source or a header has changed.
foreach(folder registry input examples tests bench)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
    ${folder}/*.h ${folder}/*.c ${folder}/*.cpp)
  list(APPEND sources ${found})
endforeach()
set(headers ${sources})
list(FILTER headers INCLUDE REGEX "\\.h$")
set(units ${sources})
list(FILTER units INCLUDE REGEX "\\.cpp$")
file(GLOB scripts CONFIGURE_DEPENDS dev .ci/run scripts/* tests/shipped/check_*)

# Left to itself, Clang misses the C++ library of Debian's MinGW-w64 and reads the host's headers.
set(library_includes ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
list(FILTER library_includes INCLUDE REGEX "/c\\+\\+|mingw32/include$")
list(TRANSFORM library_includes PREPEND --extra-arg=-isystem)

foreach(unit ${units})
  set(stamp "${PROJECT_BINARY_DIR}/lint/${unit}.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND clang-tidy --quiet -p "${PROJECT_BINARY_DIR}" --extra-arg=--target=i686-w64-mingw32
      --extra-arg=-fno-caret-diagnostics --extra-arg=-nostdlibinc ${library_includes} ${unit}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${unit} ${headers} .clang-tidy
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "clang-tidy ${unit}" VERBATIM)
  list(APPEND stamps "${stamp}")
endforeach()

add_custom_target(lint
  COMMAND clang-format --dry-run --Werror ${sources}
  COMMAND shellcheck ${scripts}
  DEPENDS ${stamps}
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "clang-format and shellcheck" VERBATIM)
