# The same commit gives byte-identical shipped programs wherever the tree and the build folder
# lie, so anyone can rebuild a release and compare its checksums; scripts/test checks it.
# Source files are globbed, and CMake sorts a glob, so the link order is fixed too.
if(WIN32)
  # ld stamps every PE file with the link time (TimeDateStamp, and through it the CheckSum): two
  # builds of one commit differed in just those bytes before this.
  add_link_options(-Wl,--no-insert-timestamp)
  # Paths the compiler writes into objects (__FILE__, debug information) relative to the tree;
  # none reaches today's stripped Release programs (measured), an assert or a log line would.
  # The build folder, nested in the tree by the presets, last: the last matching map wins.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
endif()
