# Clipper as libnest2d's package configuration asks for it (find_dependency(clipper)). The module
# libnest2d ships looks in lib/ only and never sets clipper_FOUND, so on Debian, where the
# library is in the multiarch folder, the configuration gives up; this one is found first.
find_path(clipper_INCLUDE_DIR clipper.hpp PATH_SUFFIXES polyclipping)
find_library(clipper_LIBRARY polyclipping)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(clipper REQUIRED_VARS clipper_LIBRARY clipper_INCLUDE_DIR)
if(clipper_FOUND AND NOT TARGET clipper::clipper)
    add_library(clipper::clipper UNKNOWN IMPORTED)
    set_target_properties(clipper::clipper PROPERTIES IMPORTED_LOCATION ${clipper_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${clipper_INCLUDE_DIR})
endif()
