# The layer order, checked where it is enforced: for every layer a probe is compiled with that
# layer's own include path, and it fails to build if the header of a layer it must not see can be
# found, or the header of one it must see cannot. So a wider include path (the whole of src/ for
# one target, say) breaks the build instead of quietly letting the layers mix.

# One header standing for each folder.
set(FRUSTOR_FOLDER_HEADER_units units/Dimension.h)
set(FRUSTOR_FOLDER_HEADER_platform platform/DeviceContext.h)
set(FRUSTOR_FOLDER_HEADER_model model/Tier.h)
set(FRUSTOR_FOLDER_HEADER_document document/FrustorDoc.h)
set(FRUSTOR_FOLDER_HEADER_render3d render3d/3DObject.h)
set(FRUSTOR_FOLDER_HEADER_print print/PageDrawing.h)
set(FRUSTOR_FOLDER_HEADER_pattern pattern/PatternExport.h)
set(FRUSTOR_FOLDER_HEADER_cutlist cutlist/CutList.h)
set(FRUSTOR_FOLDER_HEADER_profile profile/Profile.h)
set(FRUSTOR_FOLDER_HEADER_mesh mesh/MeshModel.h)
set(FRUSTOR_FOLDER_HEADER_stock stock/MaterialLibrary.h)
set(FRUSTOR_FOLDER_HEADER_commands commands/CommandIds.h)
set(FRUSTOR_FOLDER_HEADER_cli cli/CliCommon.h)
set(FRUSTOR_FOLDER_HEADER_view view/FrustorView.h)
set(FRUSTOR_FOLDER_HEADER_app app/MainFrame.h)
set(FRUSTOR_FOLDERS units platform model document render3d print pattern cutlist profile mesh
    stock commands cli view app)

# What each layer sees: its own folder and those of the layers below it, no more.
set(FRUSTOR_CORE_BELOW units platform model document render3d)
set(FRUSTOR_CORE_ALL ${FRUSTOR_CORE_BELOW} print pattern cutlist profile mesh stock commands)
set(FRUSTOR_SEES_frustor_units units)
set(FRUSTOR_SEES_frustor_platform platform)
set(FRUSTOR_SEES_frustor_model units platform model)
set(FRUSTOR_SEES_frustor_document units platform model document)
set(FRUSTOR_SEES_frustor_render3d ${FRUSTOR_CORE_BELOW})
set(FRUSTOR_SEES_frustor_print ${FRUSTOR_CORE_BELOW} print)
set(FRUSTOR_SEES_frustor_pattern ${FRUSTOR_CORE_BELOW} pattern)
set(FRUSTOR_SEES_frustor_cutlist ${FRUSTOR_CORE_BELOW} cutlist)
set(FRUSTOR_SEES_frustor_profile ${FRUSTOR_CORE_BELOW} profile)
set(FRUSTOR_SEES_frustor_mesh ${FRUSTOR_CORE_BELOW} mesh)
set(FRUSTOR_SEES_frustor_stock ${FRUSTOR_CORE_BELOW} stock)
set(FRUSTOR_SEES_frustor_commands commands)
set(FRUSTOR_SEES_frustor_qtplatform platform)
set(FRUSTOR_SEES_frustor_pattern_qt ${FRUSTOR_CORE_BELOW} pattern)
set(FRUSTOR_SEES_frustor_cli_commands ${FRUSTOR_CORE_ALL} cli)
set(FRUSTOR_SEES_frustor_view ${FRUSTOR_CORE_ALL} view)
set(FRUSTOR_SEES_frustor_app ${FRUSTOR_CORE_ALL} view app)

foreach(folder ${FRUSTOR_FOLDERS})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${FRUSTOR_FOLDER_HEADER_${folder}})
        message(FATAL_ERROR "the layer probe's header ${FRUSTOR_FOLDER_HEADER_${folder}} is gone; "
                            "name another header of src/${folder} in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

get_property(FRUSTOR_ALL_TARGETS DIRECTORY ${PROJECT_SOURCE_DIR}/src PROPERTY BUILDSYSTEM_TARGETS)
foreach(layer ${FRUSTOR_ALL_TARGETS})
    get_target_property(layerType ${layer} TYPE)
    if(NOT layerType STREQUAL "STATIC_LIBRARY")
        continue()
    endif()
    if(NOT DEFINED FRUSTOR_SEES_${layer})
        message(FATAL_ERROR "the layer ${layer} has no line in ${CMAKE_CURRENT_LIST_FILE}: "
                            "say there which folders it sees")
    endif()
    set(probe "// Generated: what ${layer} may and may not see.\n")
    foreach(folder ${FRUSTOR_FOLDERS})
        set(header ${FRUSTOR_FOLDER_HEADER_${folder}})
        if(folder IN_LIST FRUSTOR_SEES_${layer})
            string(APPEND probe "#if !__has_include(\"${header}\")\n"
                   "#error \"${layer} cannot see ${folder}/, a layer below it\"\n#endif\n")
        else()
            string(APPEND probe "#if __has_include(\"${header}\")\n"
                   "#error \"${layer} sees ${folder}/, which is not below it\"\n#endif\n")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/layers/${layer}Probe.cpp CONTENT "${probe}")
    add_library(${layer}_probe OBJECT ${CMAKE_CURRENT_BINARY_DIR}/layers/${layer}Probe.cpp)
    target_link_libraries(${layer}_probe PRIVATE ${layer})
    set_target_properties(${layer}_probe PROPERTIES AUTOMOC OFF AUTORCC OFF)
endforeach()
