# Cross toolchain: 64-bit Windows. The release is the 32-bit build; this one runs the same
# suites where a machine executes no 32-bit code.
set(QF_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
