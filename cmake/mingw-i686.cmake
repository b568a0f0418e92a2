# Cross toolchain: 32-bit Windows, the release.
set(QF_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
