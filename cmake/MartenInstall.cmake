# Installing the engine for games of their own: the libraries, the public
# headers under include/marten/ (included as "render/CTexture.h"), the
# shaders, a CMake package (find_package(Marten) -> Marten::engine), a
# pkg-config file, and the program and tools. A Debian package of the same
# through CPack: cd build && cpack -G DEB.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MARTEN_VERSION 0.03)
set(MARTEN_INCLUDE_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/marten)
set(MARTEN_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/marten)
set(MARTEN_SHADER_INSTALL_DIR ${MARTEN_DATA_INSTALL_DIR}/shaders)
set(MARTEN_BIN_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
set(MARTEN_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Marten)

set_target_properties(marten_image PROPERTIES EXPORT_NAME image)
set_target_properties(marten_engine PROPERTIES EXPORT_NAME engine)
add_library(Marten::image ALIAS marten_image)
add_library(Marten::engine ALIAS marten_engine)

install(TARGETS marten_image marten_engine EXPORT MartenTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${MARTEN_INCLUDE_INSTALL_DIR})
# Every engine folder a game may use; the built-in applications and their
# registry stay out.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/ DESTINATION ${MARTEN_INCLUDE_INSTALL_DIR}
  FILES_MATCHING PATTERN "*.h"
  PATTERN "Test" EXCLUDE
  PATTERN "VeilbreakGame" EXCLUDE
  PATTERN "Applications.h" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/shaders/ DESTINATION ${MARTEN_SHADER_INSTALL_DIR})
# The generated assets (the default font among them) beside the shaders: the
# installed marten finds both from its own folder, and a game's build copies
# the shaders and the font next to its program (marten_add_runtime_files).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Data/ DESTINATION ${MARTEN_DATA_INSTALL_DIR}/Data)
install(TARGETS marten marten-inspect marten-gen-assets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT MartenTargets NAMESPACE Marten:: DESTINATION ${MARTEN_CMAKE_INSTALL_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/MartenConfig.cmake.in
  ${CMAKE_BINARY_DIR}/MartenConfig.cmake
  INSTALL_DESTINATION ${MARTEN_CMAKE_INSTALL_DIR}
  PATH_VARS MARTEN_INCLUDE_INSTALL_DIR MARTEN_DATA_INSTALL_DIR MARTEN_SHADER_INSTALL_DIR MARTEN_BIN_INSTALL_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/MartenConfigVersion.cmake
  VERSION ${MARTEN_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/MartenConfig.cmake ${CMAKE_BINARY_DIR}/MartenConfigVersion.cmake
  DESTINATION ${MARTEN_CMAKE_INSTALL_DIR})

configure_file(${CMAKE_SOURCE_DIR}/cmake/marten.pc.in ${CMAKE_BINARY_DIR}/marten.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/marten.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The guides always, and the API reference when it has been built (./test
# builds it before it makes the package): PREFIX/share/doc/marten.
install(FILES ${CMAKE_SOURCE_DIR}/docs/guide-2d.md ${CMAKE_SOURCE_DIR}/docs/guide-3d.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marten)
install(DIRECTORY ${CMAKE_BINARY_DIR}/docs/html/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marten/html OPTIONAL)

# The API reference: cmake --build build --target docs (needs doxygen).
find_program(MARTEN_DOXYGEN doxygen)
if(MARTEN_DOXYGEN)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/docs
    COMMAND ${CMAKE_COMMAND} -E env MARTEN_DOCS_OUT=${CMAKE_BINARY_DIR}/docs ${MARTEN_DOXYGEN} docs/Doxyfile
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Writing the API reference into ${CMAKE_BINARY_DIR}/docs/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen is needed (scripts/deps.sh installs it)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()

set(CPACK_PACKAGE_NAME marten-engine)
set(CPACK_PACKAGE_VERSION ${MARTEN_VERSION})
set(CPACK_PACKAGE_VENDOR "Marten Engine")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small 2D/3D game engine on SDL 1.2 and OpenGL, with its tools")
set(CPACK_PACKAGE_CONTACT "Marten Engine developers <marten@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# Static libraries and headers: a game built on them needs the same -dev packages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl1.2-dev, libsdl-image1.2-dev, libsdl-mixer1.2-dev, libglew-dev, libgl1-mesa-dev, libglu1-mesa-dev, libpng-dev, libfreetype6, fonts-dejavu-core, pkg-config")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Without debugging symbols, and gzip rather than xz: the package builds in
# seconds in CI.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
