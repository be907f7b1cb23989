# The engine built for the browser with emscripten, for the engine's own web
# build (web/CMakeLists.txt) and for a game of its own (examples/hello-game):
#   include(<engine source tree>/web/MartenWeb.cmake)
#   marten_web_engine()                      # the target marten_engine
#   add_executable(game ...)  target_link_libraries(game PRIVATE marten_engine)
#   marten_web_program(game DATA_DIR)        # packs DATA_DIR and the shaders
# The program becomes game.js, game.wasm and game.data; marten_web_page
# writes the page that runs it.
get_filename_component(MARTEN_WEB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# MARTEN_WEB_BUILD=<engine repository>/build-web (after scripts/web.sh) takes
# the engine library from there instead of compiling it again.
function(marten_web_engine)
  if(MARTEN_WEB_BUILD)
    if(NOT EXISTS ${MARTEN_WEB_BUILD}/libmarten_engine.a)
      message(FATAL_ERROR "No engine library in ${MARTEN_WEB_BUILD}: run scripts/web.sh first")
    endif()
    add_library(marten_engine STATIC IMPORTED)
    set_target_properties(marten_engine PROPERTIES IMPORTED_LOCATION ${MARTEN_WEB_BUILD}/libmarten_engine.a
      INTERFACE_INCLUDE_DIRECTORIES ${MARTEN_WEB_ROOT}/src
      INTERFACE_COMPILE_OPTIONS "-sUSE_SDL=1;-fexceptions")
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${MARTEN_WEB_ROOT}/src/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/src/main\\.cpp$")
  add_library(marten_engine STATIC ${sources})
  target_include_directories(marten_engine PUBLIC ${MARTEN_WEB_ROOT}/src)
  # stb's PNG writer stands in for libpng (Debian's libstb-dev).
  target_include_directories(marten_engine SYSTEM PRIVATE /usr/include/stb)
  # The runner ends a game at its frame limit by unwinding its loop.
  target_compile_options(marten_engine PUBLIC -sUSE_SDL=1 -fexceptions)
endfunction()

function(marten_web_program target data_dir)
  target_link_options(${target} PRIVATE
    --profiling-funcs -fexceptions -sUSE_SDL=1 -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0 -sSTB_IMAGE=1 -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=['callMain','FS','ENV']
    -sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_stbi_load','_stbi_load_from_memory','_stbi_image_free']
    "SHELL:--preload-file ${data_dir}@/Data"
    "SHELL:--preload-file ${MARTEN_WEB_ROOT}/shaders@/shaders")
  # The packed files are read at link time: a changed picture relinks.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${MARTEN_WEB_ROOT}/shaders/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()

# marten_web_page(PROGRAM OUT): the page that runs PROGRAM.js, a program
# without applications (its own game), at OUT.
function(marten_web_page program out)
  file(READ ${MARTEN_WEB_ROOT}/web/index.html page)
  string(REPLACE "/*PROGRAM*/'marten'" "'${program}'" page "${page}")
  file(GENERATE OUTPUT ${out} CONTENT "${page}")
endfunction()
