# public.sdk/source/vst/utility/alignedalloc.h takes _aligned_malloc and
# _aligned_free only under _MSC_VER and std::aligned_alloc otherwise, which
# mingw-w64's C library lacks; under mingw the test must be _WIN32. The
# vendored header stays as its authors wrote it: this writes the same header
# with that one test changed into an include folder that comes before the
# SDK's own. dataexchange.cpp (in the sdk library, under adelay) includes it
# by its full path, so it finds this one; the SDK's other includer,
# hostdataexchangehandler.cpp, is not built here.
set(original ${ZT_VST3SDK_SOURCE}/public.sdk/source/vst/utility/alignedalloc.h)
set(overlay ${CMAKE_BINARY_DIR}/mingw-overlay)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${original})

file(READ ${original} text)
string(REGEX MATCHALL "_MSC_VER" tests "${text}")
list(LENGTH tests test_count)
# The include of <malloc.h>, the allocation and the release.
if(NOT test_count EQUAL 3)
    message(FATAL_ERROR "${original} has ${test_count} tests of _MSC_VER, not the 3 this mends; "
                        "look at it again")
endif()
string(REPLACE "_MSC_VER" "_WIN32" text "${text}")
file(MAKE_DIRECTORY ${overlay}/public.sdk/source/vst/utility)
file(WRITE ${overlay}/alignedalloc.h.new "${text}")
file(COPY_FILE ${overlay}/alignedalloc.h.new ${overlay}/public.sdk/source/vst/utility/alignedalloc.h
     ONLY_IF_DIFFERENT)
include_directories(BEFORE ${overlay})
