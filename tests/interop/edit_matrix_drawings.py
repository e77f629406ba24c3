"""Drawings the edit matrix writes with ezdxf, one per family of kinds: every text
justification, one-vertex and closed polylines, extrusion (0,0,-1), zero and negative scales,
clockwise hatch edges, images, viewports, kinds the host does not model ...; drawings with two
and three paper layouts, as every drawing made from the usual template has; long MTEXTs that
ezdxf cuts into pieces by characters, in a UTF-8 release and in a CP949 file.
"""

import math

import ezdxf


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
    # ends at 2π, which a reader may write as 0
    msp.add_ellipse((60, 40), major_axis=(0, 4), ratio=0.25, start_param=math.pi / 2, end_param=2 * math.pi)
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
    # Edges that run clockwise: their angles count the other way round, and a writer that
    # takes them for counter-clockwise ones puts the curve on the other side of its chord.
    clockwise = msp.add_hatch(color=4)
    path = clockwise.paths.add_edge_path()
    path.add_line((40, 0), (50, 0))
    path.add_arc((50, 5), 5, 90, 270, ccw=False)
    path.add_line((50, 10), (45, 10))
    path.add_ellipse((42.5, 10), major_axis=(2.5, 0), ratio=0.6, start_angle=0, end_angle=180, ccw=False)
    path.add_line((40, 10), (40, 0))
    around = msp.add_hatch(color=5)
    whole = around.paths.add_edge_path()
    whole.add_arc((70, 5), 5, 0, 360, ccw=False)
    oval = around.paths.add_edge_path()
    oval.add_ellipse((70, 5), major_axis=(3, 1), ratio=0.5, start_angle=0, end_angle=360, ccw=False)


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


def add_layouts(doc, msp, count):
    """Model space and count paper layouts, each with a viewport and entities of its own."""
    msp.add_line((0, 0), (100, 50))
    msp.add_circle((50, 25), 10)
    msp.add_text("MODEL", dxfattribs={"insert": (5, 40), "height": 2.5})
    for number in range(1, count + 1):
        name = f"Layout{number}"
        sheet = doc.layouts.get(name) if name in doc.layouts else doc.layouts.new(name)
        sheet.add_viewport(center=(100, 80), size=(80, 60), view_center_point=(50, 25), view_height=60)
        sheet.add_line((10, 10 * number), (50, 10 * number))
        sheet.add_text(f"SHEET {number}", dxfattribs={"insert": (10, 5), "height": 3.5})


LONG_KOREAN = "철근 배근 상세 D13@200 " * 24  # 360 characters: two pieces of 250 and the rest


def add_long_mtext(doc, msp):
    """A long MTEXT with its angle in group 50 (2F) and a short TEXT (30), at known handles."""
    mtext = msp.add_mtext(LONG_KOREAN, dxfattribs={"insert": (0, 0), "char_height": 2.5, "width": 120,
                                                   "rotation": 30, "attachment_point": 1})
    text = msp.add_text("높이 TEXT", dxfattribs={"insert": (0, -20), "height": 2.5})
    assert (mtext.dxf.handle, text.dxf.handle) == ("2F", "30"), "the tool edits name the texts 2F and 30"


STRAY_RUN = b"A" + b"\xff" * 100_000


def add_stray_run(doc, msp):
    """A TEXT (2F) holding a long run of bytes CP949 cannot read: the placeholder becomes them."""
    text = msp.add_text("STRAY-RUN", dxfattribs={"insert": (0, 0), "height": 2.5})
    assert text.dxf.handle == "2F", "the tool edit names the text 2F"


def _cp949_file(path):
    """ezdxf writes the bytes of CP949 when asked, but names ANSI_1252: the file names its own."""
    data = path.read_bytes()
    data = data.replace(b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\nANSI_949\n", 1)
    path.write_bytes(data.replace(b"\nSTRAY-RUN\n", b"\n" + STRAY_RUN + b"\n", 1))


GENERATED = {
    "ezdxf-texts.dxf": lambda doc, msp: add_texts(msp),
    "ezdxf-polylines.dxf": lambda doc, msp: add_polylines(msp),
    "ezdxf-curves.dxf": lambda doc, msp: add_curves(msp),
    "ezdxf-hatches.dxf": lambda doc, msp: add_hatches(msp),
    "ezdxf-inserts.dxf": add_inserts,
    "ezdxf-image-viewport.dxf": add_image_and_viewport,
    "ezdxf-other-kinds.dxf": add_other_kinds,
    "ezdxf-two-layouts.dxf": lambda doc, msp: add_layouts(doc, msp, 2),
    "ezdxf-three-layouts.dxf": lambda doc, msp: add_layouts(doc, msp, 3),
}
# name -> (release, encoding, fill)
GENERATED_TEXTS = {
    "ezdxf-long-mtext-utf8.dxf": ("R2018", None, add_long_mtext),
    "ezdxf-long-mtext-cp949.dxf": ("R2000", "cp949", add_long_mtext),
    "ezdxf-stray-run-cp949.dxf": ("R2000", "cp949", add_stray_run),
}


def write_generated(work):
    written = []
    drawings = {name: ("R2010", None, fill) for name, fill in GENERATED.items()}
    for name, (release, encoding, fill) in {**drawings, **GENERATED_TEXTS}.items():
        doc = ezdxf.new(release)
        fill(doc, doc.modelspace())
        path = work / name
        doc.saveas(path, encoding=encoding)
        if encoding == "cp949":
            _cp949_file(path)
        written.append(path)
    return written


