# Reads 3D files with Blender's own importers and prints, per file, one JSON line: the meshes
# with their parents, materials, closedness and world-space corners' box. Run as
#   blender -b --factory-startup --python blender_read.py -- OUT.json FILE...
import json
import sys

import numpy
# Debian 12's Blender 3.4 glTF importer still names numpy.bool, which numpy 1.24 removed.
if "bool" not in numpy.__dict__:
    numpy.bool = bool

import bmesh
import bpy

args = sys.argv[sys.argv.index("--") + 1:]
out = open(args[0], "w")
for path in args[1:]:
    bpy.ops.wm.read_factory_settings(use_empty=True)
    if path.endswith(".obj"):
        bpy.ops.wm.obj_import(filepath=path)
    else:
        bpy.ops.import_scene.gltf(filepath=path)
    meshes = []
    low = [1e300] * 3
    high = [-1e300] * 3
    for o in bpy.data.objects:
        if o.type != "MESH":
            continue
        bm = bmesh.new()
        bm.from_mesh(o.data)
        closed = all(len(e.link_faces) == 2 for e in bm.edges) and len(bm.faces) > 0
        # Faces facing out give the solid a positive volume.
        volume = bm.calc_volume(signed=True)
        bm.free()
        for v in o.data.vertices:
            w = o.matrix_world @ v.co
            for k in range(3):
                low[k] = min(low[k], w[k])
                high[k] = max(high[k], w[k])
        material = o.active_material
        colour = None
        if material is not None and material.node_tree is not None:
            bsdf = material.node_tree.nodes.get("Principled BSDF")
            if bsdf is not None:
                colour = list(bsdf.inputs["Base Color"].default_value)
                colour[3] = bsdf.inputs["Alpha"].default_value
        meshes.append({"name": o.name, "parent": o.parent.name if o.parent else "",
                       "material": material.name if material else "", "colour": colour,
                       "closed": closed, "volume": volume})
    out.write(json.dumps({"file": path, "meshes": meshes, "min": low, "max": high}) + "\n")
out.close()
