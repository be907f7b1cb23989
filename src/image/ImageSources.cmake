# Sources of the image library, shared by the engine's build and the fuzz
# build. The pure decoders need nothing but the C++ library; the rest use
# SDL_image (surfaces) and libpng (the writer).
set(MARTEN_IMAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(MARTEN_IMAGE_PURE_SOURCES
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
