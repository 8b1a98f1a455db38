// The writers of the 3D formats, named by the format table, and what they share.
#pragma once

#include "mesh/MeshFormats.h"

bool WriteGlbMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);
bool WriteGltfMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                   std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);
bool Write3mfMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);
bool WriteStlMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);
bool WriteObjMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);
bool WritePlyMesh(const CMeshModel& mesh, MeshUnit unit, const std::string& path,
                  std::vector<CMeshFile>& files, std::string& error, const MeshProgress& progress);

// A vertex of solid s in the file's unit, Z up (printing programs) or Y up with Z toward the
// viewer (glTF's convention, and what 3D programs expect of OBJ).
C3DPoint ZUpVertex(const CMeshModel& mesh, const CMeshSolid& solid, int v, double scale);
C3DPoint YUpVertex(const CMeshModel& mesh, const CMeshSolid& solid, int v, double scale);
// The colour's channel (0 to 255) in the linear light glTF's colours are given in.
double LinearChannel(int channel);
// Tells progress how far writing has come: from 50 to 100 as solid goes through count. False to
// stop; error is then set.
bool WriteProgress(const MeshProgress& progress, size_t solid, size_t count, std::string& error);
