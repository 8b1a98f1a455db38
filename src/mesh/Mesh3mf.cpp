// 3MF through lib3mf: the unit stated in the file (inch unless asked otherwise), a base material
// per tier with its display colour, a mesh object per tile, and per tier one object made of its
// tiles, so that a printing program shows a tier as one object with the tiles as its parts.
#include "mesh/MeshWriters.h"

#include <Model/COM/NMR_DLLInterfaces.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace {

// Every handle lib3mf gives out is released once, however the write ends.
class CHandle {
public:
    // Starts out holding nothing, so a step that is never reached leaves nothing to release.
    CHandle() = default;
    // Copying is forbidden because two copies would release the same lib3mf handle twice.
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    ~CHandle() { Reset(); }
    NMR::PLib3MFBase* Get() const { return Value; }
    // Lets a lib3mf call write its new handle straight into this one. What was held before is
    // released first, so reusing a CHandle does not leak the old handle.
    NMR::PLib3MFBase** Out() {
        Reset();
        return &Value;
    }
    // Setting the value to null after the release makes a second Reset, or the destructor after a
    // Reset, do nothing.
    void Reset() {
        if (Value != nullptr)
            NMR::lib3mf_release(Value);
        Value = nullptr;
    }

private:
    NMR::PLib3MFBase* Value = nullptr;
};

// What WriteChunk and SeekTo share through lib3mf's user pointer. Bytes is borrowed from the
// caller and must outlive the write, Position is where the next chunk goes, and Failed marks a
// lack of memory so that Write3mfMesh can tell it from lib3mf's own errors.
struct CStreamState {
    std::string* Bytes = nullptr;
    std::uint64_t Position = 0;
    bool Failed = false;
};

// lib3mf answers 0 for a chunk that was taken.
unsigned int WriteChunk(unsigned char* data, unsigned int size, void* user) {
    auto* state = static_cast<CStreamState*>(user);
    // Running out of memory becomes a return code here, so that the exception does not travel up
    // through lib3mf, which makes the call.
    try {
        std::string& bytes = *state->Bytes;
        // The text grows only when the chunk passes its end. With 100 bytes held, 20 bytes at
        // position 90 give end 110 and a resize to 110; 4 bytes at position 10 give end 14 and
        // overwrite bytes 10 to 13 in place.
        const std::uint64_t end = state->Position + size;
        if (end > bytes.size())
            bytes.resize(static_cast<size_t>(end));
        bytes.replace(static_cast<size_t>(state->Position), size,
                      reinterpret_cast<const char*>(data), size);
        state->Position = end;
        return 0;
    } catch (const std::bad_alloc&) {
        state->Failed = true;
        return 1;
    }
}

unsigned int SeekTo(std::uint64_t position, void* user) {
    auto* state = static_cast<CStreamState*>(user);
    // The end itself is a valid position, where the next chunk appends. Anything beyond is
    // refused, so Position never passes the size of Bytes and no gap of unwritten bytes can arise.
    if (position > state->Bytes->size())
        return 1;
    state->Position = position;
    return 0;
}

// The code stated in the file must match the scale from UnitsPerInch, which Write3mfMesh takes for
// the same unit; changing one without the other would give a model of the wrong size. Inch leaves
// the switch and shares the last return.
DWORD UnitCode(MeshUnit unit) {
    switch (unit) {
    case MeshUnit::Millimetre:
        return NMR::MODELUNIT_MILLIMETER;
    case MeshUnit::Metre:
        return NMR::MODELUNIT_METER;
    case MeshUnit::Inch:
        break;
    }
    return NMR::MODELUNIT_INCH;
}

// lib3mf checks every new object against all the others, so the time to add objects grows with
// the square of their count: beyond this many tiles, a tier's tiles are written as the separate
// closed shells of one object per tier (and runs of tiers share an object beyond this many tiers).
constexpr size_t MostObjects = 2000;

// Answers true on failure, so that calls can be joined with || and stop at the first one that
// fails, its code being the one left in error. A result of 0 leaves error as it was.
bool Failed(LIB3MFRESULT result, const std::string& path, std::string& error) {
    if (result == 0)
        return false;
    error = "The 3MF writer could not write " + path + " (lib3mf error " + std::to_string(result) +
            ").";
    return true;
}

} // namespace

namespace {

// One object of the solids of groups first to last - 1, each triangle in its tier's material.
bool AddMergedObject(NMR::PLib3MFModel* model, const CMeshModel& mesh, size_t first, size_t last,
                     double scale, DWORD materialsId, const std::vector<DWORD>& materialOfGroup,
                     const std::string& path, std::string& error) {
    using namespace NMR;
    std::vector<MODELMESHVERTEX> vertices;
    std::vector<MODELMESHTRIANGLE> triangles;
    // These two lists run parallel to triangles, one entry for each. The call that takes them
    // below is given no count, so a triangle added without its two entries would have lib3mf read
    // past their ends.
    std::vector<ModelResourceID> groupIds;
    std::vector<DWORD> materialIndexes;
    for (size_t g = first; g < last; ++g) {
        const CMeshGroup& group = mesh.Groups[g];
        for (int k = 0; k < group.SolidCount; ++k) {
            const CMeshSolid& solid = mesh.Solids[static_cast<size_t>(group.FirstSolid + k)];
            // A solid's triangles count corners from its own first vertex, so they are shifted by
            // the vertices already collected. After one solid of 8 vertices the offset is 8, and
            // corner 3 of the next solid becomes 11. Vertices are not shared between solids, which
            // keeps each one a separate shell.
            const auto offset = static_cast<DWORD>(vertices.size());
            for (int v = 0; v < solid.VertexCount; ++v) {
                const C3DPoint p = ZUpVertex(mesh, solid, v, scale);
                vertices.push_back(
                    {{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}});
            }
            for (int t = 0; t < solid.TriangleCount; ++t) {
                const CMeshTriangle& tri =
                    mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
                triangles.push_back(
                    {{offset + static_cast<DWORD>(tri.A), offset + static_cast<DWORD>(tri.B),
                      offset + static_cast<DWORD>(tri.C)}});
                // All materials sit in one group, so the id is the same for each triangle and the
                // index alone picks the tier's colour.
                groupIds.push_back(materialsId);
                materialIndexes.push_back(materialOfGroup[g]);
            }
        }
    }
    // A run of several tiers is named after its first and last one. The range must hold at least
    // one group, since both ends are read.
    const std::string name = last - first == 1
                                 ? mesh.Groups[first].Name
                                 : mesh.Groups[first].Name + " to " + mesh.Groups[last - 1].Name;
    CHandle object, property, triangleProperties, item;
    // The && chain stops at the first failure, and the handles above are released on return either
    // way. The object as a whole gets the first group's material, then the array gives each
    // triangle its own, which matters when the run spans tiers of different colours.
    return !Failed(lib3mf_model_addmeshobject(model, object.Out()), path, error) &&
           !Failed(lib3mf_object_setnameutf8(object.Get(), name.c_str()), path, error) &&
           !Failed(lib3mf_meshobject_setgeometry(
                       object.Get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                       triangles.data(), static_cast<DWORD>(triangles.size())),
                   path, error) &&
           !Failed(lib3mf_object_createdefaultpropertyhandler(object.Get(), property.Out()), path,
                   error) &&
           !Failed(lib3mf_defaultpropertyhandler_setbasematerial(property.Get(), materialsId,
                                                                 materialOfGroup[first]),
                   path, error) &&
           !Failed(lib3mf_meshobject_createpropertyhandler(object.Get(), triangleProperties.Out()),
                   path, error) &&
           !Failed(lib3mf_propertyhandler_setbasematerialarray(
                       triangleProperties.Get(), groupIds.data(), materialIndexes.data()),
                   path, error) &&
           !Failed(lib3mf_model_addbuilditem(model, object.Get(), nullptr, item.Out()), path,
                   error);
}

} // namespace

// Builds the whole model in lib3mf, then writes it into memory. The path only goes into messages
// and the CMeshFile, and files gains its entry at the very end, so a failed or cancelled export
// adds nothing to it.
bool Write3mfMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    using namespace NMR;
    const double scale = UnitsPerInch(unit);
    CHandle model;
    if (Failed(lib3mf_createmodel(model.Out()), path, error) ||
        Failed(lib3mf_model_setunit(model.Get(), UnitCode(unit)), path, error))
        return false;
    CHandle materials;
    DWORD materialsId = 0;
    if (Failed(lib3mf_model_addbasematerialgroup(model.Get(), materials.Out()), path, error) ||
        Failed(lib3mf_resource_getresourceid(materials.Get(), &materialsId), path, error))
        return false;
    // Holds for each group, in the order of mesh.Groups, the index lib3mf gave its material. Both
    // ways of writing objects look it up by group number.
    std::vector<DWORD> materialOfGroup;
    for (const CMeshGroup& group : mesh.Groups) {
        DWORD index = 0;
        if (Failed(lib3mf_basematerial_addmaterialutf8(
                       materials.Get(), group.Name.c_str(), static_cast<BYTE>(RedOf(group.Color)),
                       static_cast<BYTE>(GreenOf(group.Color)),
                       static_cast<BYTE>(BlueOf(group.Color)), &index),
                   path, error) ||
            // Without its alpha stated, lib3mf writes the colour fully transparent.
            Failed(lib3mf_basematerial_setdisplaycolorrgba(
                       materials.Get(), index, static_cast<BYTE>(RedOf(group.Color)),
                       static_cast<BYTE>(GreenOf(group.Color)),
                       static_cast<BYTE>(BlueOf(group.Color)), 255),
                   path, error))
            return false;
        materialOfGroup.push_back(index);
    }

    std::vector<MODELMESHVERTEX> vertices;
    std::vector<MODELMESHTRIANGLE> triangles;
    size_t done = 0;
    // The count is of solids in the whole mesh, not per tier: 2000 solids are still written one
    // object each, 2001 are merged.
    const bool merged = mesh.Solids.size() > MostObjects;
    // Rounds up, so that at most MostObjects objects result: 500 groups give 1 per object, 4500
    // give 6499 / 2000 = 3 and thus 1500 objects. It is 0 only without groups, and then the loop
    // it steps does not run.
    const size_t groupsPerObject = (mesh.Groups.size() + MostObjects - 1) / MostObjects;
    // Either this loop or the next one runs, as each tests merged in its condition. Progress here
    // counts groups, while the other loop counts solids.
    for (size_t g = 0; merged && g < mesh.Groups.size(); g += groupsPerObject) {
        if (!WriteProgress(progress, g, mesh.Groups.size(), error))
            return false;
        // The last run may be short: 4501 groups in steps of 3 leave a final run from 4500 to
        // 4501.
        const size_t last = std::min(mesh.Groups.size(), g + groupsPerObject);
        if (!AddMergedObject(model.Get(), mesh, g, last, scale, materialsId, materialOfGroup, path,
                             error))
            return false;
    }
    for (size_t g = 0; !merged && g < mesh.Groups.size(); ++g) {
        const CMeshGroup& group = mesh.Groups[g];
        // An object is written after the objects it is made of, so the tier's object comes
        // after its tiles.
        std::vector<std::unique_ptr<CHandle>> tiles;
        // The vertices and triangles buffers are resized for each tile and filled anew, so their
        // memory is reused from tile to tile.
        for (int k = 0; k < group.SolidCount; ++k) {
            if (!WriteProgress(progress, done++, mesh.Solids.size(), error))
                return false;
            const CMeshSolid& solid = mesh.Solids[static_cast<size_t>(group.FirstSolid + k)];
            vertices.resize(static_cast<size_t>(solid.VertexCount));
            for (int v = 0; v < solid.VertexCount; ++v) {
                const C3DPoint p = ZUpVertex(mesh, solid, v, scale);
                vertices[static_cast<size_t>(v)] = {
                    {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}};
            }
            triangles.resize(static_cast<size_t>(solid.TriangleCount));
            for (int t = 0; t < solid.TriangleCount; ++t) {
                // Corner numbers go in unshifted, because each tile is an object with a vertex
                // list of its own.
                const CMeshTriangle& tri =
                    mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
                triangles[static_cast<size_t>(t)] = {{static_cast<DWORD>(tri.A),
                                                      static_cast<DWORD>(tri.B),
                                                      static_cast<DWORD>(tri.C)}};
            }
            // A CHandle can be neither copied nor moved, so the vector holds pointers to them;
            // this also keeps the reference below valid while the vector grows.
            tiles.push_back(std::make_unique<CHandle>());
            CHandle& object = *tiles.back();
            CHandle property, item;
            if (Failed(lib3mf_model_addmeshobject(model.Get(), object.Out()), path, error) ||
                Failed(lib3mf_object_setnameutf8(object.Get(), solid.Name.c_str()), path, error) ||
                Failed(lib3mf_meshobject_setgeometry(
                           object.Get(), vertices.data(), static_cast<DWORD>(vertices.size()),
                           triangles.data(), static_cast<DWORD>(triangles.size())),
                       path, error) ||
                Failed(lib3mf_object_createdefaultpropertyhandler(object.Get(), property.Out()),
                       path, error) ||
                Failed(lib3mf_defaultpropertyhandler_setbasematerial(property.Get(), materialsId,
                                                                     materialOfGroup[g]),
                       path, error))
                return false;
            // A solid of a group that does not keep together is placed in the build by itself. A
            // tile of a group that does gets no build item here, or it would appear twice: alone
            // and inside its tier's object.
            if (!group.KeepsTogether) {
                if (Failed(
                        lib3mf_model_addbuilditem(model.Get(), object.Get(), nullptr, item.Out()),
                        path, error))
                    return false;
                // This ends the life of the handle that object refers to, so object must not be
                // used after it.
                tiles.pop_back();
            }
        }
        if (!group.KeepsTogether)
            continue;
        CHandle parts, item;
        if (Failed(lib3mf_model_addcomponentsobject(model.Get(), parts.Out()), path, error) ||
            Failed(lib3mf_object_setnameutf8(parts.Get(), group.Name.c_str()), path, error))
            return false;
        // The tile handles have been kept alive until here because each component is made from
        // one. No transform is given, as the vertices already stand in their final places.
        for (const auto& tile : tiles) {
            CHandle component;
            if (Failed(lib3mf_componentsobject_addcomponent(parts.Get(), tile->Get(), nullptr,
                                                            component.Out()),
                       path, error))
                return false;
        }
        if (Failed(lib3mf_model_addbuilditem(model.Get(), parts.Get(), nullptr, item.Out()), path,
                   error))
            return false;
    }

    CHandle writer;
    if (Failed(lib3mf_model_querywriter(model.Get(), "3mf", writer.Out()), path, error))
        return false;
    // The callbacks write straight into this file's Bytes through state, so the file must stay
    // where it is until the write has ended; it is moved into files only afterwards.
    CMeshFile file;
    file.Path = path;
    CStreamState state;
    state.Bytes = &file.Bytes;
    const LIB3MFRESULT result =
        lib3mf_writer_writetocallback(writer.Get(), reinterpret_cast<void*>(&WriteChunk),
                                      reinterpret_cast<void*>(&SeekTo), &state);
    // Tested before lib3mf's result: when WriteChunk refuses a chunk for lack of memory, this
    // message tells the user more than an error number would.
    if (state.Failed) {
        error = "There is not enough memory to write " + path + ".";
        return false;
    }
    if (Failed(result, path, error))
        return false;
    files.push_back(std::move(file));
    return true;
}
