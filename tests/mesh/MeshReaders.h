// Readers of the written 3D files made for the tests alone, sharing nothing with the writers:
// binary STL and PLY read byte by byte, 3MF unpacked by unzip and its XML read tag by tag. And
// the checks of a solid made of such triangles: closed, facing out, no triangle without area.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

using MeshPoint = std::array<double, 3>;

struct MeshTri {
    MeshPoint P[3];
};

// A file that cannot be opened gives an empty string, which the size and header checks of the
// readers then turn into a result that is not Valid.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the number from the highest byte down, so the result does not depend on the byte order of
// the machine: the bytes 84, 0, 0, 0 give 84. The caller must already know that four bytes exist
// at this offset.
inline std::uint32_t U32At(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(k)]);
    return v;
}

// The bits are copied rather than converted, so the float is exactly the one stored.
inline float F32At(const std::string& b, size_t at) {
    const std::uint32_t bits = U32At(b, at);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Triangles and Normals run in parallel, one normal for each triangle, as stored in the file and
// not recomputed.
struct StlFile {
    std::string Header;
    std::vector<MeshTri> Triangles;
    std::vector<MeshPoint> Normals;
    bool Valid = false;
};

inline StlFile ReadStl(const std::string& path) {
    StlFile stl;
    const std::string b = ReadFileBytes(path);
    // 80 bytes of header and 4 of count come before the first triangle.
    if (b.size() < 84)
        return stl;
    stl.Header = b.substr(0, 80);
    const std::uint32_t count = U32At(b, 80);
    // Each record takes 50 bytes: 12 for the normal, 36 for three corners and 2 at the end that
    // are not read. One triangle thus needs exactly 134 bytes. The ull keeps the product from
    // wrapping at 32 bits, and the exact match makes the offsets below valid.
    if (b.size() != 84 + 50ull * count)
        return stl;
    for (std::uint32_t t = 0; t < count; ++t) {
        const size_t at = 84 + 50ull * t;
        stl.Normals.push_back({F32At(b, at), F32At(b, at + 4), F32At(b, at + 8)});
        MeshTri tri;
        // Skips the normal, then goes 12 bytes per corner and 4 per coordinate: the y of the third
        // corner is at 12 + 24 + 4 = 40.
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                tri.P[c][static_cast<size_t>(k)] =
                    F32At(b, at + 12 + 12 * static_cast<size_t>(c) + 4 * static_cast<size_t>(k));
        stl.Triangles.push_back(tri);
    }
    stl.Valid = true;
    return stl;
}

// Points and Colors share their index, and Faces holds indexes into both.
struct PlyFile {
    std::string Header;
    std::vector<MeshPoint> Points;
    std::vector<std::array<int, 3>> Colors;
    std::vector<std::array<std::uint32_t, 3>> Faces;
    bool Valid = false;
};

// The layout our tests expect, which the header must state exactly: float x y z, uchar red
// green blue; faces as a uchar count and uint indexes.
inline PlyFile ReadPly(const std::string& path) {
    PlyFile ply;
    const std::string b = ReadFileBytes(path);
    const size_t end = b.find("end_header\n");
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the whole file.
    if (b.rfind("ply\nformat binary_little_endian 1.0\n", 0) != 0 || end == std::string::npos)
        return ply;
    ply.Header = b.substr(0, end);
    std::smatch m;
    // A count missing from the header stays 0, and the size check below then fails if the file
    // holds such data.
    size_t vertices = 0, faces = 0;
    if (std::regex_search(ply.Header, m, std::regex("element vertex (\\d+)")))
        vertices = std::stoul(m[1]);
    if (std::regex_search(ply.Header, m, std::regex("element face (\\d+)")))
        faces = std::stoul(m[1]);
    // 11 is the length of "end_header" and its newline, so this is the first data byte.
    size_t at = end + 11;
    // A vertex is three floats and three color bytes, 15 in all; a face is one count byte and
    // three indexes, 13 in all.
    if (b.size() != at + vertices * 15 + faces * 13)
        return ply;
    for (size_t v = 0; v < vertices; ++v, at += 15) {
        ply.Points.push_back({F32At(b, at), F32At(b, at + 4), F32At(b, at + 8)});
        ply.Colors.push_back({static_cast<unsigned char>(b[at + 12]),
                              static_cast<unsigned char>(b[at + 13]),
                              static_cast<unsigned char>(b[at + 14])});
    }
    for (size_t f = 0; f < faces; ++f, at += 13) {
        // Only triangles fit the fixed step of 13. On another count the points and earlier faces
        // stay in the result, but Valid stays false.
        if (b[at] != 3)
            return ply;
        ply.Faces.push_back({U32At(b, at + 1), U32At(b, at + 5), U32At(b, at + 9)});
    }
    ply.Valid = true;
    return ply;
}

struct ThreeMfObject {
    int Id = 0;
    std::string Name;
    // -1 means that the object tag did not carry the attribute.
    int Pid = -1, PIndex = -1;
    std::vector<MeshPoint> Vertices;
    // Indexes into this object's own Vertices, counted from 0.
    std::vector<std::array<int, 3>> Triangles;
    std::vector<int> Components;
};

struct ThreeMfFile {
    std::string Unit;
    std::vector<std::pair<std::string, std::string>> Bases;
    std::vector<ThreeMfObject> Objects;
    std::vector<int> Items;
    bool Valid = false;
    // The pointer leads into Objects, so it holds only while that vector is unchanged; an unknown
    // id gives null.
    const ThreeMfObject* Find(int id) const {
        for (const ThreeMfObject& o : Objects)
            if (o.Id == id)
                return &o;
        return nullptr;
    }
};

// The -p option sends the entry to standard output, so nothing is unpacked on disk. A failed
// command shows only as empty or partial text, since its exit status is not looked at.
inline std::string Unzipped(const std::string& zip, const std::string& entry) {
    const std::string command = "unzip -p '" + zip + "' '" + entry + "'";
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return text;
    char buffer[65536];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

inline ThreeMfFile Read3mf(const std::string& path) {
    ThreeMfFile file;
    const std::string xml = Unzipped(path, "3D/3dmodel.model");
    if (xml.empty())
        return file;
    const std::regex attribute("([A-Za-z:][A-Za-z0-9:]*)=\"([^\"]*)\"");
    // The object that vertex, triangle and component tags belong to. It is the latest one opened,
    // and is not reset at its closing tag.
    ThreeMfObject* object = nullptr;
    size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos) {
        const size_t close = xml.find('>', at);
        if (close == std::string::npos)
            break;
        const std::string tag = xml.substr(at + 1, close - at - 1);
        at = close + 1;
        // A closing tag begins with a slash, so its name comes out empty and it matches no branch
        // below.
        const std::string name = tag.substr(0, tag.find_first_of(" /"));
        std::map<std::string, std::string> a;
        for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute);
             it != std::sregex_iterator(); ++it)
            a[(*it)[1]] = (*it)[2];
        if (name == "model") {
            file.Unit = a["unit"];
        } else if (name == "base") {
            file.Bases.push_back({a["name"], a["displaycolor"]});
        } else if (name == "object") {
            file.Objects.emplace_back();
            // Taken anew for each object, because growing the vector can move the earlier ones.
            object = &file.Objects.back();
            // stoi throws on the empty text of a missing id, so a damaged file fails the test
            // here.
            object->Id = std::stoi(a["id"]);
            object->Name = a["name"];
            if (a.count("pid"))
                object->Pid = std::stoi(a["pid"]);
            if (a.count("pindex"))
                object->PIndex = std::stoi(a["pindex"]);
        } else if (name == "vertex" && object != nullptr) {
            object->Vertices.push_back({std::stod(a["x"]), std::stod(a["y"]), std::stod(a["z"])});
        } else if (name == "triangle" && object != nullptr) {
            object->Triangles.push_back(
                {std::stoi(a["v1"]), std::stoi(a["v2"]), std::stoi(a["v3"])});
        } else if (name == "component" && object != nullptr) {
            object->Components.push_back(std::stoi(a["objectid"]));
        } else if (name == "item") {
            file.Items.push_back(std::stoi(a["objectid"]));
        }
    }
    file.Valid = true;
    return file;
}

struct SolidCheck {
    bool Closed = false;
    // By the divergence theorem over the triangles as they face: positive when they face out.
    double Volume = 0.0;
    // 0 for an empty mesh or one with a triangle that has no area.
    double SmallestArea = 0.0;
};

// Corners are the same corner when their coordinates are the same numbers, as a file holds them.
inline SolidCheck CheckSolid(const std::vector<MeshTri>& triangles) {
    SolidCheck check;
    // Numbers each distinct corner in order of appearance; directed then counts how often each
    // edge is walked in each direction.
    std::map<MeshPoint, int> index;
    std::map<std::pair<int, int>, int> directed;
    check.SmallestArea = triangles.empty() ? 0.0 : 1e300;
    for (const MeshTri& t : triangles) {
        int id[3];
        // emplace leaves a known corner untouched and returns its first number, while a new one
        // gets the next.
        for (int c = 0; c < 3; ++c)
            id[c] = index.emplace(t.P[c], static_cast<int>(index.size())).first->second;
        for (int c = 0; c < 3; ++c)
            ++directed[{id[c], id[(c + 1) % 3]}];
        const MeshPoint& a = t.P[0];
        const MeshPoint& b = t.P[1];
        const MeshPoint& c = t.P[2];
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of two sides, whose length is twice the triangle's area.
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
        check.SmallestArea =
            std::min(check.SmallestArea, 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
        // Adds the signed volume of the tetrahedron from the origin to this triangle. Corners
        // (1,0,0), (0,1,0), (0,0,1) give 1/6, and the reverse order -1/6. For a closed surface the
        // parts outside the solid cancel, so the origin may lie anywhere.
        check.Volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                         a[2] * (b[0] * c[1] - b[1] * c[0])) /
                        6.0;
    }
    check.Closed = !triangles.empty();
    // Every edge must be walked once each way. A hole leaves an edge without its reverse, and a
    // flipped neighbour walks the same direction twice.
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1)
            check.Closed = false;
    }
    return check;
}

// Replaces indexes by coordinates, so CheckSolid joins corners by position even where the file
// lists the same point twice.
inline std::vector<MeshTri> TrianglesOf(const ThreeMfObject& object) {
    std::vector<MeshTri> triangles;
    for (const auto& t : object.Triangles) {
        MeshTri tri;
        for (int c = 0; c < 3; ++c)
            tri.P[c] = object.Vertices[static_cast<size_t>(t[static_cast<size_t>(c)])];
        triangles.push_back(tri);
    }
    return triangles;
}

struct MeshBox {
    // The limits start inside out, so the first point added sets both of them; Size means nothing
    // before that.
    MeshPoint Min{1e300, 1e300, 1e300}, Max{-1e300, -1e300, -1e300};
    void Add(const MeshPoint& p) {
        for (size_t k = 0; k < 3; ++k) {
            Min[k] = std::min(Min[k], p[k]);
            Max[k] = std::max(Max[k], p[k]);
        }
    }
    double Size(size_t k) const { return Max[k] - Min[k]; }
};
