# The project's version lives in CMakeLists.txt's project(VERSION) alone. This writes it where
# the rest reads it: quillfen_version.h for the C++ sources and the .rc scripts, the manifest,
# and version.txt for scripts/package.
if(NOT PROJECT_VERSION_PATCH)
  set(PROJECT_VERSION_PATCH 0)
endif()
set(QF_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(QF_VERSION_QUAD ${QF_VERSION}.0)
set(QF_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillfen_version.h.in
               ${QF_GENERATED_DIR}/quillfen_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/quillfen_fisher.manifest.in
               ${QF_GENERATED_DIR}/quillfen_fisher.manifest @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/version.txt CONTENT "${QF_VERSION}\n")
# Every target and both resource scripts find the generated files.
include_directories(${QF_GENERATED_DIR})
