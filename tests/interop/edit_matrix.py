"""Every kind of entity the built-in host reads, changed through its automation interface and
saved, checked from outside with an independent DXF reader (ezdxf).

For each drawing (the files in tests/interop/edit, and drawings this script writes with ezdxf:
every text justification, one-vertex and closed polylines, extrusion (0,0,-1), zero and
negative scales, images, viewports, kinds the host does not model ...) and each edit (a move,
a turn, a change of colour and layer of every entity), the host opens the drawing, makes the
edit on every entity of model and paper space, and saves. The saved file must
- load with ezdxf.readfile, strictly, and pass its audit without an error the original lacks;
- hold every entity of the original under its handle;
- put every point, direction and angle where ezdxf's own transform of the original entity
  puts it, and carry the new colour and layer;
- or, for an entity the host refused to change (it says which), hold it as it was.

usage: edit_matrix.py SOURCE_DIR RESAVE_PROGRAM WORK_DIR [NAME ...]
(names limit the run to drawings whose file name contains one of them)
"""

import math
import pathlib
import subprocess
import sys

try:
    import ezdxf
    from ezdxf.math import Matrix44, Vec3
except ImportError:
    sys.exit("ezdxf is missing: scripts/setup installs python3-ezdxf")

from independent_reader_check import decoded

MOVE = (3.0, 1.0, 0.0)
ROTATE = (2.0, 1.0, 30.0)  # about (2, 1), degrees
NEW_COLOR = 3
NEW_LAYER = "EDITED"

EDITS = {
    "move": (["--move", ",".join(map(str, MOVE))], Matrix44.translate(*MOVE)),
    "rotate": (["--rotate", ",".join(map(str, ROTATE))],
               Matrix44.chain(Matrix44.translate(-ROTATE[0], -ROTATE[1], 0),
                              Matrix44.z_rotate(math.radians(ROTATE[2])),
                              Matrix44.translate(ROTATE[0], ROTATE[1], 0))),
    "property": (["--color", str(NEW_COLOR), "--layer", NEW_LAYER], None),
}

# Kinds whose geometry the host cannot change: it refuses a move or a turn of them with an
# error the tools report, and saves them as they were.
MAY_REFUSE = {
    "move": {"ACAD_PROXY_ENTITY", "HELIX", "LIGHT", "BODY", "REGION", "3DSOLID", "SURFACE", "OLE2FRAME"},
    "rotate": {"ACAD_PROXY_ENTITY", "HELIX", "LIGHT", "BODY", "REGION", "3DSOLID", "SURFACE", "OLE2FRAME",
               "VIEWPORT"},
    "property": set(),
}

# What the comparison leaves out: references the writer gives anew, and values that say
# nothing of where the entity stands.
NOT_COMPARED = {"handle", "owner", "layer", "color", "paperspace", "image_def", "image_def_reactor",
                "reactors", "dimstyle", "style", "true_color", "transparency", "plotstyle_handle",
                "material_handle", "shadow_mode", "lineweight", "ltscale", "linetype",
                "geometry", "block_name", "name",
                # a pattern's angle: ezdxf turns the pattern's lines, which are compared, and
                # leaves the angle as it was, where CAD programs turn it too
                "pattern_angle",
                # an MTEXT's direction is compared as its rotation, in whichever group it stands
                "text_direction", "rotation_mtext"}

TOLERANCE = 1e-6
TIMEOUT_SECONDS = 120


# ------------------------------------------------------------------------ drawings of ezdxf

def add_texts(msp):
    from ezdxf.enums import TextEntityAlignment
    x = 0.0
    for alignment in TextEntityAlignment:
        text = msp.add_text(alignment.name, dxfattribs={"height": 2.5, "rotation": 15})
        if alignment in (TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT):
            text.set_placement((x, 0), (x + 20, 4), align=alignment)
        else:
            text.set_placement((x, 0), align=alignment)
        x += 30
    mirrored = msp.add_text("mirrored", dxfattribs={"height": 2.5, "extrusion": (0, 0, -1)})
    mirrored.set_placement((5, 40), align=TextEntityAlignment.MIDDLE_CENTER)
    msp.add_text("backwards", dxfattribs={"height": 2.5, "text_generation_flag": 2, "insert": (0, 50)})
    msp.add_mtext("multi\\Pline", dxfattribs={"insert": (10, 60), "char_height": 2, "rotation": 20,
                                              "width": 30, "attachment_point": 5})
    msp.add_mtext("by direction", dxfattribs={"insert": (10, 70), "char_height": 2,
                                              "text_direction": (0.6, 0.8, 0)})


def add_polylines(msp):
    msp.add_lwpolyline([(1, 2)])
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 1, 2, 0), (10, 10)], format="xyseb", close=True)
    msp.add_lwpolyline([(0, 20), (10, 25), (20, 20)], dxfattribs={"elevation": 3, "const_width": 0.5})
    msp.add_lwpolyline([(0, 30, 0.3), (10, 30, 0), (10, 40, 0)], format="xyb",
                       dxfattribs={"extrusion": (0, 0, -1), "elevation": 2})
    msp.add_polyline2d([(5, 50)])
    msp.add_polyline2d([(0, 60), (10, 60), (10, 70)], close=True)
    bulged = msp.add_polyline2d([(0, 80), (10, 80)], dxfattribs={"extrusion": (0, 0, -1)})
    bulged.vertices[0].dxf.bulge = 0.5
    msp.add_polyline3d([(0, 90, 1), (10, 95, 2), (20, 90, 3)])
    mesh = msp.add_polymesh((2, 2))
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m * 10, 100 + n * 10, m + n))
    face = msp.add_polyface()
    face.append_face([(0, 120, 0), (10, 120, 0), (10, 130, 1)])


def add_curves(msp):
    msp.add_line((0, 0, 0), (10, 5, 2), dxfattribs={"thickness": 1})
    msp.add_circle((5, 20), 3)
    msp.add_arc((20, 20), 4, 10, 200)
    msp.add_arc((40, 20), 4, 10, 200, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_circle((60, 20, 2), 2, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_point((3, 4, 5))
    msp.add_ellipse((0, 40), major_axis=(6, 2), ratio=0.4)
    msp.add_ellipse((20, 40), major_axis=(5, 0), ratio=0.5, start_param=0.3, end_param=2.5)
    mirrored = msp.add_ellipse((40, 40), major_axis=(5, 0), ratio=0.5, start_param=0.3, end_param=2.5)
    mirrored.dxf.extrusion = (0, 0, -1)
    msp.add_spline([(0, 60), (5, 65), (10, 60), (15, 70)])
    msp.add_spline_control_frame([(0, 80), (5, 85), (10, 80), (15, 90)])
    msp.add_xline((0, 100), (1, 1, 0))
    msp.add_ray((0, 110), (1, 0.5, 0))
    msp.add_solid([(0, 120), (10, 120), (0, 125), (10, 126)])
    msp.add_trace([(20, 120), (30, 120), (20, 125), (30, 126)])
    msp.add_3dface([(40, 120, 0), (50, 120, 1), (50, 125, 2), (40, 125, 0)])
    msp.add_leader([(0, 140), (10, 145), (20, 145)])


def add_hatches(msp):
    solid = msp.add_hatch(color=1)
    solid.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.4), (10, 10, 0), (0, 10, 0)], is_closed=True)
    edges = msp.add_hatch(color=2)
    edges.set_pattern_fill("ANSI31", scale=0.5, angle=10)
    path = edges.paths.add_edge_path()
    path.add_line((20, 0), (30, 0))
    path.add_arc((30, 5), 5, -90, 90)
    path.add_ellipse((25, 10), major_axis=(5, 0), ratio=0.5, start_angle=0, end_angle=180)
    path.add_spline(control_points=[(20, 10), (18, 7), (21, 3), (20, 0)], degree=3)
    mirrored = msp.add_hatch(color=3, dxfattribs={"extrusion": (0, 0, -1), "elevation": (0, 0, 2)})
    inner = mirrored.paths.add_edge_path()
    inner.add_line((0, 20), (10, 20))
    inner.add_line((10, 20), (5, 30))
    inner.add_line((5, 30), (0, 20))


def add_inserts(doc, msp):
    block = doc.blocks.new("MARK")
    block.add_circle((0, 0), 1)
    block.add_line((-1, 0), (1, 0))
    block.add_attdef("TAG", (0, -2), dxfattribs={"height": 0.5})
    variants = [
        {},
        {"xscale": 2, "yscale": 2, "zscale": 0},
        {"xscale": -1, "yscale": 1, "zscale": 1},
        {"xscale": 1, "yscale": -2, "zscale": 1, "rotation": 30},
        {"xscale": 0.5, "yscale": 0.5, "zscale": 0.5, "rotation": 200},
        {"extrusion": (0, 0, -1), "rotation": 10},
    ]
    for i, attribs in enumerate(variants):
        insert = msp.add_blockref("MARK", (i * 10, 0), dxfattribs=attribs)
        insert.add_auto_attribs({"TAG": f"A{i}"})
    msp.add_blockref("MARK", (0, 20), dxfattribs={"column_count": 3, "row_count": 2,
                                                  "column_spacing": 4, "row_spacing": 5})


def add_image_and_viewport(doc, msp):
    image_def = doc.add_image_def(filename="picture.png", size_in_pixel=(64, 32))
    msp.add_image(image_def, insert=(5, 5), size_in_units=(8, 4), rotation=20)
    msp.add_wipeout([(20, 0), (30, 0), (30, 5), (20, 5)])
    msp.add_line((0, 0), (40, 20))
    sheet = doc.layout("Layout1")
    sheet.add_viewport(center=(100, 80), size=(80, 60), view_center_point=(20, 10), view_height=40)
    sheet.add_line((10, 10), (50, 10))


def add_other_kinds(doc, msp):
    msp.add_mline([(0, 0), (10, 0), (10, 10)])
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(0, 20, 0), (10, 20, 0), (10, 30, 2), (0, 30, 1)]
        data.faces = [(0, 1, 2, 3)]
    msp.add_line((0, 50), (5, 55))
    # Modelling data the host cannot move: it refuses a move or a turn, and keeps it.
    msp.add_3dsolid()
    dimension = msp.add_linear_dim(base=(0, 70), p1=(0, 60), p2=(20, 60))
    dimension.render()
    aligned = msp.add_aligned_dim(p1=(30, 60), p2=(45, 70), distance=5)
    aligned.render()


GENERATED = {
    "ezdxf-texts.dxf": lambda doc, msp: add_texts(msp),
    "ezdxf-polylines.dxf": lambda doc, msp: add_polylines(msp),
    "ezdxf-curves.dxf": lambda doc, msp: add_curves(msp),
    "ezdxf-hatches.dxf": lambda doc, msp: add_hatches(msp),
    "ezdxf-inserts.dxf": add_inserts,
    "ezdxf-image-viewport.dxf": add_image_and_viewport,
    "ezdxf-other-kinds.dxf": add_other_kinds,
}


def write_generated(work):
    written = []
    for name, fill in GENERATED.items():
        doc = ezdxf.new("R2010")
        fill(doc, doc.modelspace())
        path = work / name
        doc.saveas(path)
        written.append(path)
    return written


# ------------------------------------------------------------------------------ comparing

def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def close(a, b, angle=False):
    if is_number(a) and is_number(b):
        if angle:
            d = (a - b) % 360.0
            return min(d, 360.0 - d) <= TOLERANCE * 100
        return abs(a - b) <= TOLERANCE * max(1.0, abs(a), abs(b))
    if isinstance(a, Vec3) or isinstance(b, Vec3):
        try:
            va, vb = Vec3(a), Vec3(b)
        except Exception:
            return False
        return all(close(x, y) for x, y in zip(va, vb))
    if isinstance(a, (list, tuple)) and isinstance(b, (list, tuple)):
        return len(a) == len(b) and all(close(x, y) for x, y in zip(a, b))
    return a == b


ANGLES = {"rotation", "rotation_mtext", "start_angle", "end_angle", "oblique", "angle", "text_rotation",
          "horizontal_direction", "pattern_angle", "view_twist_angle", "snap_angle"}


def attributes_of(entity):
    values = {}
    for name in entity.dxf.all_existing_dxf_attribs():
        if name in NOT_COMPARED or name.endswith("_handle"):
            continue
        values[name] = entity.dxf.get(name)
    kind = entity.dxftype()
    if kind in ("TEXT", "ATTRIB", "ATTDEF"):
        # The second point of a text on its baseline's left end is not read.
        if entity.dxf.get("halign", 0) == 0 and entity.dxf.get("valign", 0) == 0:
            values.pop("align_point", None)
        values["text"] = decoded(values.get("text", ""))
    if kind == "MTEXT":
        values.pop("rotation", None)
        values["rotation_mtext"] = entity.get_rotation()
    return values


def parts_of(entity):
    """The points an entity holds beside its attributes, as (name, value) pairs."""
    kind = entity.dxftype()
    parts = []
    if kind == "LWPOLYLINE":
        parts += [("vertex", tuple(p)) for p in entity.get_points("xyseb")]
    elif kind == "POLYLINE":
        for vertex in entity.vertices:
            parts += [("vertex." + n, v) for n, v in sorted(attributes_of(vertex).items())]
    elif kind == "INSERT":
        parts += [("attrib", attrib) for attrib in entity.attribs]
    elif kind == "HATCH":
        for path in entity.paths:
            if hasattr(path, "vertices"):
                parts += [("path.vertex", tuple(v)) for v in path.vertices]
                continue
            for edge in path.edges:
                for name in ("start", "end", "center", "radius", "major_axis", "ratio", "start_angle",
                             "end_angle", "ccw", "start_param", "end_param"):
                    if hasattr(edge, name):
                        parts.append((f"edge.{edge.type.name}.{name}", getattr(edge, name)))
                for name in ("control_points", "fit_points", "knot_values", "weights"):
                    if hasattr(edge, name):
                        parts.append((f"edge.spline.{name}", [tuple(p) if not is_number(p) else p
                                                              for p in getattr(edge, name)]))
    elif kind == "SPLINE":
        parts += [("control", tuple(p)) for p in entity.control_points]
        parts += [("fit", tuple(p)) for p in entity.fit_points]
    elif kind == "LEADER":
        parts += [("vertex", tuple(p)) for p in entity.vertices]
    elif kind == "MLINE":
        parts += [("vertex", tuple(v.location)) for v in entity.vertices]
        parts += [("miter", tuple(v.miter_direction)) for v in entity.vertices]
    elif kind == "MESH":
        parts += [("vertex", tuple(v)) for v in entity.vertices]
    elif kind in ("IMAGE", "WIPEOUT"):
        parts += [("boundary", tuple(v)) for v in entity.boundary_path]
    return parts


def compare(expected, saved):
    """What differs between ezdxf's transform of the original and the saved entity."""
    found = []
    a, b = attributes_of(expected), attributes_of(saved)
    for name in sorted(set(a) | set(b)):
        va = a.get(name, expected.dxf.get_default(name) if expected.dxf.is_supported(name) else None)
        vb = b.get(name, saved.dxf.get_default(name) if saved.dxf.is_supported(name) else None)
        if va is None or vb is None:
            if va is None and vb is None:
                continue
            if name not in a:  # a value the writer adds where the original had none
                continue
            found.append(f"{name}: {va!r} expected, {vb!r} saved")
            continue
        if not close(va, vb, angle=name in ANGLES):
            found.append(f"{name}: {va!r} expected, {vb!r} saved")
    pa, pb = parts_of(expected), parts_of(saved)
    if len(pa) != len(pb):
        found.append(f"{len(pa)} points expected, {len(pb)} saved")
    else:
        for (name, va), (_, vb) in zip(pa, pb):
            if name == "attrib":
                found += [f"attribute {va.dxf.tag}: {d}" for d in compare(va, vb)]
                continue
            if not close(va, vb, angle=name.endswith("angle")):
                found.append(f"{name}: {va!r} expected, {vb!r} saved")
                break
    return found


def entities_by_handle(doc):
    found = {}
    for layout in doc.layouts:
        for entity in layout:
            found[entity.dxf.handle] = entity
    return found


def audit_codes(doc):
    return {error.code for error in doc.audit().errors}


def check(program, drawing, edit, work):
    arguments, matrix = EDITS[edit]
    saved_path = work / f"{drawing.stem}-{edit}.dxf"
    run = subprocess.run([str(program), str(drawing), str(saved_path)] + arguments,
                         capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    if run.returncode != 0:
        return [f"the host did not save it (exit {run.returncode}): {run.stderr.strip()[:300]}"]
    refused = {}
    for line in run.stdout.splitlines():
        if line.startswith("refused "):
            handle, kind = line.split()[1:3]
            refused[handle] = (kind.rstrip(":"), line)
    try:
        saved = ezdxf.readfile(str(saved_path))
    except Exception as error:
        return [f"ezdxf cannot read the save: {error}"]
    original = ezdxf.readfile(str(drawing))
    faults = []
    new_errors = audit_codes(saved) - audit_codes(original)
    if new_errors:
        faults.append(f"audit errors the original lacks: {sorted(new_errors)}")
    saved_entities = entities_by_handle(saved)
    for handle, entity in entities_by_handle(original).items():
        kind = entity.dxftype()
        where = f"{kind} {handle}"
        if kind == "VIEWPORT" and entity.dxf.get("id", 0) == 1:
            continue  # the sheet's own view: not an entity a tool edits
        if handle not in saved_entities:
            faults.append(f"{where}: not in the save under its handle")
            continue
        out = saved_entities[handle]
        if out.dxftype() != kind:
            faults.append(f"{where}: saved as {out.dxftype()}")
            continue
        if handle in refused:
            if kind not in MAY_REFUSE[edit]:
                faults.append(f"{where}: the host refused the {edit}: {refused[handle][1]}")
                continue
            expected = entity
        elif matrix is None:
            expected = entity
            if out.dxf.color != NEW_COLOR or out.dxf.layer != NEW_LAYER:
                faults.append(f"{where}: colour {out.dxf.color} and layer {out.dxf.layer!r} saved")
        else:
            expected = entity.copy()
            try:
                if kind == "VIEWPORT":
                    expected.dxf.center = matrix.transform(entity.dxf.center)
                else:
                    expected.transform(matrix)
            except NotImplementedError:
                faults.append(f"{where}: moved though ezdxf cannot transform it")
                continue
        differences = compare(expected, out)
        # ezdxf makes a Z scale of 0 (a flat block) 1 when it transforms one, and accepts no 0
        # in its place: the file's 0 must stay.
        if kind == "INSERT" and entity.dxf.get("zscale", 1) == 0:
            differences = [d for d in differences if not d.startswith("zscale:")]
            if out.dxf.get("zscale", 1) != 0:
                differences.append(f"zscale: 0 expected, {out.dxf.get('zscale', 1)} saved")
        for difference in differences:
            faults.append(f"{where} after the {edit}: {difference}")
    return faults


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, program, work = (pathlib.Path(a) for a in sys.argv[1:4])
    names = sys.argv[4:]
    work.mkdir(parents=True, exist_ok=True)
    drawings = sorted((source / "tests" / "interop" / "edit").glob("*.dxf")) + write_generated(work)
    if names:
        drawings = [d for d in drawings if any(n in d.name for n in names)]
    failed = 0
    for drawing in drawings:
        for edit in EDITS:
            faults = check(program, drawing, edit, work)
            status = "ok" if not faults else "FAILED"
            print(f"{status}: {drawing.name} {edit}")
            for fault in faults[:12]:
                print(f"    {fault}")
            if len(faults) > 12:
                print(f"    ... and {len(faults) - 12} more")
            failed += bool(faults)
    total = len(drawings) * len(EDITS)
    print(f"{total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
