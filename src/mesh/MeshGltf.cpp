// glTF 2.0, text or binary, through tinygltf: metres, Y up, a node per tier holding a node and a
// mesh per tile, glass-like materials in the tier colours. Tiles of one shape share their
// triangle list, so a large assembly stays a small file.
#include "mesh/MeshWriters.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <new>
#include <sstream>

namespace {

// Builds a whole glTF model in memory and serialises it into one CMeshFile. BuildGltfModel fills a
// single buffer, positions first and index lists after, and describes it through two buffer views
// and the accessors into them. Materials, meshes and nodes refer to each other by array position,
// so the order in which they are pushed is part of the format's correctness. WriteGltf runs the
// build and the serialising for both public writers, which differ only in the binary flag.
constexpr const char* TransmissionExtension = "KHR_materials_transmission";
// See-through enough to read as glass where a viewer has no transmission.
constexpr double GlassAlpha = 0.5;

void AppendBytes(std::vector<unsigned char>& data, const void* source, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(source);
    data.insert(data.end(), bytes, bytes + size);
}

// Pushes one material per group in group order, so a group's index is also its material's index.
void AddMaterials(const CMeshModel& mesh, tinygltf::Model& model) {
    bool glass = false;
    for (const CMeshGroup& group : mesh.Groups) {
        tinygltf::Material material;
        material.name = group.Name;
        // glTF base colour factors are linear, so the screen colours are decoded first; alpha is
        // not a colour and goes in as it is.
        material.pbrMetallicRoughness.baseColorFactor = {
            LinearChannel(RedOf(group.Color)), LinearChannel(GreenOf(group.Color)),
            LinearChannel(BlueOf(group.Color)), group.Glass ? GlassAlpha : 1.0};
        // Set explicitly because glTF takes a missing metallic factor as 1, fully metal.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = group.Glass ? 0.05 : 0.6;
        if (group.Glass) {
            material.alphaMode = "BLEND";
            tinygltf::Value::Object transmission;
            transmission["transmissionFactor"] = tinygltf::Value(1.0);
            material.extensions[TransmissionExtension] = tinygltf::Value(transmission);
            glass = true;
        }
        model.materials.push_back(material);
    }
    // glTF requires each extension in use to be named at the top level; the flag names it once
    // however many groups are glass.
    if (glass)
        model.extensionsUsed.push_back(TransmissionExtension);
}

bool BuildGltfModel(const CMeshModel& mesh, tinygltf::Model& model, std::string& error,
                    const MeshProgress& progress) {
    model.asset.version = "2.0";
    model.asset.generator = "Frustor";
    AddMaterials(mesh, model);

    tinygltf::Buffer buffer;
    std::vector<unsigned char>& data = buffer.data;
    // Twelve bytes are three floats, six are three 16-bit indexes. This is only an estimate:
    // shared lists need less, wide indexes more.
    data.reserve(mesh.Vertices.size() * 12 + mesh.Triangles.size() * 6);
    // Positions first, then each distinct triangle list once.
    std::vector<size_t> positionOffset(mesh.Solids.size());
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        const CMeshSolid& solid = mesh.Solids[s];
        // The byte where this solid's vertices start. Its accessor begins there, so triangle
        // indexes can stay in the solid's own numbering from 0.
        positionOffset[s] = data.size();
        for (int v = 0; v < solid.VertexCount; ++v) {
            const C3DPoint p = YUpVertex(mesh, solid, v, UnitsPerInch(MeshUnit::Metre));
            const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                                  static_cast<float>(p.z)};
            AppendBytes(data, xyz, sizeof xyz);
        }
    }
    const size_t positionsEnd = data.size();

    tinygltf::BufferView positions;
    positions.buffer = 0;
    positions.byteOffset = 0;
    positions.byteLength = positionsEnd;
    positions.target = TINYGLTF_TARGET_ARRAY_BUFFER;
    model.bufferViews.push_back(positions);

    // Maps an index list to its accessor. Because the numbering is local, two tiles with the same
    // triangulation have equal lists even though their positions differ.
    std::map<std::vector<int>, int> indexAccessorOf;
    std::vector<std::pair<size_t, const std::vector<int>*>> pendingIndexes;
    std::vector<int> indexes;
    for (size_t s = 0; s < mesh.Solids.size(); ++s) {
        // Stopping here leaves the model half built; WriteGltf then returns without adding a file.
        if (!WriteProgress(progress, s, mesh.Solids.size(), error))
            return false;
        const CMeshSolid& solid = mesh.Solids[s];
        tinygltf::Accessor position;
        position.bufferView = 0;
        position.byteOffset = positionOffset[s];
        position.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        position.count = static_cast<size_t>(solid.VertexCount);
        position.type = TINYGLTF_TYPE_VEC3;
        // glTF asks for the bounds of every position accessor.
        std::vector<double> low(3, 0.0), high(3, 0.0);
        for (int v = 0; v < solid.VertexCount; ++v) {
            const C3DPoint p = YUpVertex(mesh, solid, v, UnitsPerInch(MeshUnit::Metre));
            // Rounded to float before comparing, so the bounds match the stored values exactly;
            // bounds taken from the doubles could differ from them in the last digits.
            const double xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                                   static_cast<float>(p.z)};
            for (int k = 0; k < 3; ++k) {
                // The first vertex replaces the starting zeros, which would otherwise pull the box
                // to the origin. A solid without vertices keeps zeros.
                low[static_cast<size_t>(k)] = v == 0 || xyz[k] < low[static_cast<size_t>(k)]
                                                  ? xyz[k]
                                                  : low[static_cast<size_t>(k)];
                high[static_cast<size_t>(k)] = v == 0 || xyz[k] > high[static_cast<size_t>(k)]
                                                   ? xyz[k]
                                                   : high[static_cast<size_t>(k)];
            }
        }
        position.minValues = low;
        position.maxValues = high;
        const int positionIndex = static_cast<int>(model.accessors.size());
        model.accessors.push_back(position);

        indexes.clear();
        for (int t = 0; t < solid.TriangleCount; ++t) {
            const CMeshTriangle& tri = mesh.Triangles[static_cast<size_t>(solid.FirstTriangle + t)];
            indexes.insert(indexes.end(), {tri.A, tri.B, tri.C});
        }
        auto known = indexAccessorOf.find(indexes);
        if (known == indexAccessorOf.end()) {
            // With 65535 vertices the highest index is 65534, which still fits 16 bits and leaves
            // 65535 free, the value glTF reserves as primitive restart.
            const bool wide = solid.VertexCount > 65535;
            // Accessor offsets must be multiples of the component size, and a wide list may follow
            // a narrow one. One triangle in 16-bit indexes takes 6 bytes, so the next list starts
            // at 8.
            while (data.size() % 4 != 0)
                data.push_back(0);
            tinygltf::Accessor index;
            // View 1 is added only after this loop, when its length is known. Offsets count from
            // the start of that view, hence the subtraction.
            index.bufferView = 1;
            index.byteOffset = data.size() - positionsEnd;
            index.componentType = wide ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT
                                       : TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
            index.count = indexes.size();
            index.type = TINYGLTF_TYPE_SCALAR;
            for (int i : indexes) {
                if (wide) {
                    const auto value = static_cast<std::uint32_t>(i);
                    AppendBytes(data, &value, sizeof value);
                } else {
                    const auto value = static_cast<std::uint16_t>(i);
                    AppendBytes(data, &value, sizeof value);
                }
            }
            known =
                indexAccessorOf.emplace(indexes, static_cast<int>(model.accessors.size())).first;
            model.accessors.push_back(index);
        }

        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] = positionIndex;
        primitive.indices = known->second;
        primitive.material = solid.Group;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh gltfMesh;
        gltfMesh.name = solid.Name;
        gltfMesh.primitives.push_back(primitive);
        model.meshes.push_back(std::move(gltfMesh));
        tinygltf::Node node;
        node.name = solid.Name;
        // Each solid adds exactly one mesh and one node, so solid s is mesh s and node s. The
        // group nodes below rely on this.
        node.mesh = static_cast<int>(s);
        model.nodes.push_back(std::move(node));
    }
    while (data.size() % 4 != 0)
        data.push_back(0);
    tinygltf::BufferView indexView;
    indexView.buffer = 0;
    indexView.byteOffset = positionsEnd;
    indexView.byteLength = data.size() - positionsEnd;
    indexView.target = TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER;
    model.bufferViews.push_back(indexView);
    // The move empties the buffer that data refers to, so it has to come after the last append and
    // the last use of data.size().
    model.buffers.push_back(std::move(buffer));

    tinygltf::Scene scene;
    // Group nodes follow all the tile nodes, so a group's solid numbers serve directly as child
    // node numbers. With 10 solids the first group becomes node 10. Only group nodes are scene
    // roots; tiles are reached through them.
    for (const CMeshGroup& group : mesh.Groups) {
        tinygltf::Node node;
        node.name = group.Name;
        for (int k = 0; k < group.SolidCount; ++k)
            node.children.push_back(group.FirstSolid + k);
        scene.nodes.push_back(static_cast<int>(model.nodes.size()));
        model.nodes.push_back(std::move(node));
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    return true;
}

bool WriteGltf(const CMeshModel& mesh, const std::string& path, bool binary,
               std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    try {
        tinygltf::Model model;
        if (!BuildGltfModel(mesh, model, error, progress))
            return false;
        std::ostringstream stream;
        tinygltf::TinyGLTF writer;
        // Writing to a stream makes tinygltf embed the buffer, as a binary chunk or as base64
        // text, so no separate .bin file is needed. The stream's state is checked as well as the
        // result.
        if (!writer.WriteGltfSceneToStream(&model, stream, false, binary) || !stream) {
            error = "The glTF writer could not write " + path + ".";
            return false;
        }
        files.push_back({path, stream.str()});
        return true;
    } catch (const std::bad_alloc&) {
        error = "There is not enough memory to write " + path + ".";
        return false;
    }
}

} // namespace

// The unit is left unnamed because the build always scales to metres; CheckMeshUnit turns down
// other units before WriteMeshFile gets here.
bool WriteGlbMesh(const CMeshModel& mesh, MeshUnit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress) {
    return WriteGltf(mesh, path, true, files, error, progress);
}

bool WriteGltfMesh(const CMeshModel& mesh, MeshUnit, const std::string& path,
                   std::vector<CMeshFile>& files, std::string& error,
                   const MeshProgress& progress) {
    return WriteGltf(mesh, path, false, files, error, progress);
}
