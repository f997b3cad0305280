# WebAssembly with Debian's emscripten: the core and the tool, computing on MPFR (WebAssembly has
# no 80-bit type), with GMP and MPFR built for it by scripts/wasm_deps.sh into build/wasm-deps.
# The tests and the tool run under node, with the host's files (NODERAWFS).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(ORVALGRID_WASM_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build/wasm-deps)
list(APPEND CMAKE_FIND_ROOT_PATH ${ORVALGRID_WASM_DEPS})
# A throw is caught, not an abort; memory grows with a million pairs; the module compiles at
# once (node 18 fails to fetch it otherwise); the exit status and the last output reach node.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0 \
-sEXIT_RUNTIME=1 -sNODERAWFS=1")
# A release links at -O2 while it compiles at -O3: binaryen's -O3 took twice the processor time
# on every program and test linked, for a module that ran no faster.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -O2)
