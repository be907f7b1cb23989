# Sources of the file-format library (pictures in src/image, model files in
# src/formats, with the math of src/Basic they fill), shared by the engine's
# build and the fuzz build. The pure parsers need nothing but the C++
# library; the rest use SDL_image (surfaces) and libpng (the writer).
set(MARTEN_IMAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
file(GLOB MARTEN_FORMATS_SOURCES CONFIGURE_DEPENDS ${MARTEN_IMAGE_DIR}/../formats/*.cpp
  ${MARTEN_IMAGE_DIR}/../Basic/*.cpp)
set(MARTEN_IMAGE_PURE_SOURCES ${MARTEN_FORMATS_SOURCES}
  ${MARTEN_IMAGE_DIR}/BmpDecoder.cpp
  ${MARTEN_IMAGE_DIR}/DecodedImage.cpp
  ${MARTEN_IMAGE_DIR}/FileBytes.cpp
  ${MARTEN_IMAGE_DIR}/Format.cpp
  ${MARTEN_IMAGE_DIR}/ImageSniffer.cpp
  ${MARTEN_IMAGE_DIR}/PcxDecoder.cpp
  ${MARTEN_IMAGE_DIR}/ResourcePath.cpp
  ${MARTEN_IMAGE_DIR}/TgaDecoder.cpp)
set(MARTEN_IMAGE_SOURCES ${MARTEN_IMAGE_PURE_SOURCES}
  ${MARTEN_IMAGE_DIR}/ImageLoader.cpp
  ${MARTEN_IMAGE_DIR}/PngWriter.cpp
  ${MARTEN_IMAGE_DIR}/SdlSurfaceDecoder.cpp)
