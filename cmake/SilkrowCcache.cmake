# Compiles through ccache when it is installed. Paths below the source folder are hashed relative to
# it and the build folder is left out of the hash, so a fresh clone in another folder (as CI makes)
# reuses what an earlier clone compiled. A launcher set by the caller is left alone.
option(SILKROW_CCACHE "Compile through ccache when it is installed" ON)
if(SILKROW_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(SILKROW_CCACHE_PROGRAM ccache)
    if(SILKROW_CCACHE_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
            CCACHE_NOHASHDIR=true "${SILKROW_CCACHE_PROGRAM}")
    endif()
endif()
