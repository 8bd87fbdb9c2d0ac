# Debian's Boost, as scripts/fetch-boost lays it out.
set(boost_dir "${PROJECT_SOURCE_DIR}/.cache/boost")
if(NOT EXISTS "${boost_dir}/include/boost/version.hpp")
  message(FATAL_ERROR "Boost is not in ${boost_dir}; ./dev build fetches it.")
endif()

add_library(boost_headers INTERFACE)
target_include_directories(boost_headers SYSTEM INTERFACE "${boost_dir}/include")
target_compile_definitions(boost_headers INTERFACE
  BOOST_THREAD_USE_LIB
  BOOST_LEXICAL_CAST_ASSUME_C_LOCALE) # No locale may group the digits of the mapping's name.

set(boost_thread_sources thread.cpp thread_primitives.cpp tss_dll.cpp tss_pe.cpp)
list(TRANSFORM boost_thread_sources PREPEND "${boost_dir}/thread/win32/")
add_library(boost_thread STATIC ${boost_thread_sources})
target_compile_definitions(boost_thread PRIVATE BOOST_THREAD_BUILD_LIB)
target_link_libraries(boost_thread PUBLIC boost_headers)
