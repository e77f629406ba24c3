"""The edit matrix's comparison, held to saves whose faults are known: ezdxf itself saves a
drawing plainly, moved and recoloured, each of which must pass; each is then doctored with one
fault a host could make, which must be named, and with changes a reader cannot tell apart,
which must pass. ezdxf writes the whole file anew, so the rules of a file saved as it was read
(save_rules.py) are held to the original copied byte for byte instead, which must pass, and to
copies of it with one fault planted in their bytes, each of which must be named.

usage: edit_matrix_self_test.py WORK_DIR
"""

import math
import pathlib
import sys

import ezdxf
from ezdxf.math import Matrix44

from dxf_records import pairs
from edit_expectation import Edit, Original, TextChange, move, rotate, tool_edit
from edit_matrix import check_save

# ezdxf stamps the time into every file it writes: the original and its saves keep one stamp
ezdxf.options.write_fixed_meta_data_for_testing = True

MOVE = move(3.0, 1.0, 0.0)
ROTATE = rotate(7.5, -3.25, 30.0)
COLOR = Edit("color", color=6)
APP = "TOLVANE_CHECK"


def write_original(path):
    doc = ezdxf.new("R2010")
    doc.appids.new(APP)
    doc.layers.add("WALLS", color=2)
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "WALLS", "true_color": 0x0AC81E})
    arrow = doc.blocks.new("ARROW")
    arrow.add_solid([(0, 0), (-1, 0.2), (-1, -0.2)])
    line.set_xdata(APP, [(1000, "marks"), (1010, (1, 2, 0)), (1011, (5, 5, 0)),
                         (1005, doc.block_records.get("ARROW").dxf.handle)])
    msp.add_ellipse((20, 0), major_axis=(4, 0), ratio=0.5, start_param=math.pi / 2, end_param=2 * math.pi)
    hatch = msp.add_hatch(color=3)
    edges = hatch.paths.add_edge_path()
    edges.add_line((30, 0), (40, 0))
    edges.add_arc((40, 5), 5, 90, 270, ccw=False)
    edges.add_line((40, 10), (30, 10))
    edges.add_line((30, 10), (30, 0))
    msp.add_linear_dim(base=(0, 20), p1=(0, 15), p2=(20, 15)).render()
    msp.add_text("Fläche", dxfattribs={"insert": (0, 30), "height": 2.5})
    msp.add_mtext("turned", dxfattribs={"insert": (0, 40), "char_height": 2.5, "rotation": 30})
    doc.saveas(path)


def save_with_ezdxf(original, saved, change=None):
    doc = ezdxf.readfile(str(original))
    if change:
        for entity in doc.modelspace():
            change(doc, entity)
    doc.saveas(saved)


def moved(doc, entity):
    entity.transform(MOVE.matrix)  # a dimension's own block content moves with it


def turned(doc, entity):
    entity.transform(ROTATE.matrix)


def recoloured(doc, entity):
    entity.dxf.color = COLOR.color
    entity.dxf.discard("true_color")


def moved_leaving_dimension_block(doc, entity):
    entity.transform(MOVE.matrix)
    if entity.dxftype() == "DIMENSION":
        back = Matrix44.translate(-3.0, -1.0, 0.0)
        for inner in doc.blocks.get(entity.dxf.geometry):
            inner.transform(back)


# ------------------------------------------------------------------------ doctoring a save

def records_of(path):
    """The file as (code, value) pairs, cut at each group 0."""
    records = [[]]
    for code, value in pairs(path):
        if code == 0:
            records.append([])
        records[-1].append((code, value))
    return records


def doctored(source, target, handle, change):
    """source with change made to the tags of the record holding handle."""
    records = records_of(source)
    hits = [r for r in records if any(c in (5, 105) and v.strip() == handle for c, v in r)]
    assert len(hits) == 1, f"no single record {handle} in {source}"
    out = []
    for record in records:
        for code, value in (change(record) if record is hits[0] else record):
            out.append(f"{code:>3}\n{value}\n")
    pathlib.Path(target).write_text("".join(out), encoding="utf-8")


def without(code):
    return lambda tags: [(c, v) for c, v in tags if c != code]


def replaced(code, value, only_first=True):
    def change(tags):
        out, done = [], False
        for c, v in tags:
            if c == code and not (only_first and done):
                out.append((c, value))
                done = True
            else:
                out.append((c, v))
        return out
    return change


def with_after(code, extra):
    """Puts the groups extra after the first group of code."""
    def change(tags):
        i = next(i for i, (c, _) in enumerate(tags) if c == code)
        return tags[:i + 1] + extra + tags[i + 1:]
    return change


def xdata_point_left(tags):
    out, i = [], 0
    while i < len(tags):
        if tags[i][0] == 1011:
            out += [(1011, "5.0"), (1021, "5.0"), (1031, "0.0")]
            i += 3
            continue
        out.append(tags[i])
        i += 1
    return out


def arc_edges_counter_clockwise(tags):
    return [(c, "1" if c == 73 and v.strip() == "0" else v) for c, v in tags]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    work = pathlib.Path(sys.argv[1])
    work.mkdir(parents=True, exist_ok=True)
    source = work / "self-test.dxf"
    write_original(source)
    original = Original(source)
    msp = original.doc.modelspace()
    line, ellipse, hatch, dimension, text, mtext = (e.dxf.handle for e in msp)
    layer = original.doc.layers.get("WALLS").dxf.handle
    arrow = original.doc.block_records.get("ARROW").dxf.handle
    plain, shifted, coloured = work / "good-plain.dxf", work / "good-move.dxf", work / "good-color.dxf"
    save_with_ezdxf(source, plain)
    save_with_ezdxf(source, shifted, moved)
    save_with_ezdxf(source, work / "good-rotate.dxf", turned)
    save_with_ezdxf(source, coloured, recoloured)
    left_block = work / "left-block.dxf"
    save_with_ezdxf(source, left_block, moved_leaving_dimension_block)

    # (what, the save, the edit, doctoring (handle, change) or None, what a finding must say; None: passes)
    cases = [
        ("ezdxf's plain save", plain, Edit("plain"), None, None),
        ("ezdxf's move", shifted, MOVE, None, None),
        ("ezdxf's turn", work / "good-rotate.dxf", ROTATE, None, None),
        ("ezdxf's colour change", coloured, COLOR, None, None),
        ("an ellipse ending at 0 for 2π", plain, Edit("plain"), (ellipse, replaced(42, "0.0")), None),
        ("a default written out", plain, Edit("plain"), (line, with_after(8, [(370, "-1")])), None),
        ("a character written as \\U+", plain, Edit("plain"), (text, replaced(1, "Fl\\U+00E4che")), None),
        ("a group dropped", plain, Edit("plain"), (line, without(420)), f"{line} LINE AcDbEntity/420"),
        ("a record renumbered", plain, Edit("plain"), (layer, replaced(5, "FFFF0")), f"LAYER x1 ({layer})"),
        ("a handle given twice", plain, Edit("plain"), (text, replaced(5, line)), f"{line} TEXT: a second record"),
        ("a record a 1005 names renumbered", plain, Edit("plain"), (arrow, replaced(5, "FFFF1")),
         f"{line} LINE 1005 -> {arrow}: no such handle"),
        ("a 1011 left behind after a move", shifted, MOVE, (line, xdata_point_left), f"XDATA {APP}/1011"),
        ("a true colour kept after a colour change", coloured, COLOR,
         (line, with_after(62, [(420, str(0x0AC81E))])), f"{line} LINE AcDbEntity/420"),
        ("a clockwise edge written counter-clockwise", plain, Edit("plain"), (hatch, arc_edges_counter_clockwise),
         f"{hatch} HATCH AcDbHatch/73"),
        ("a dimension's block left in place", left_block, MOVE, None, "LINE AcDbLine/10"),
        ("a dimension refused", plain, MOVE, None, f"{dimension} DIMENSION: refused the move"),
    ]
    failures = 0
    for number, (what, save, edit, doctoring, must_say) in enumerate(cases):
        checked = save
        if doctoring:
            checked = work / f"case-{number}.dxf"
            doctored(save, checked, *doctoring)
        refused = {dimension: f"{dimension} DIMENSION: cannot be moved"} if "refused" in what else {}
        lines = check_save(original, checked, edit, refused, file_rules=False).lines()
        if must_say is None:
            ok = not lines
        else:
            ok = any(must_say in line for line in lines)
        failures += not ok
        print(f"{'ok' if ok else 'FAILED'}: {what}")
        if not ok:
            print(f"    expected {'no finding' if must_say is None else repr(must_say)}, found:")
            for line in lines[:10] or ["nothing"]:
                print(f"    {line}")
    checked_file_rules = file_rule_cases(work, source, original, text, mtext)
    failures += sum(not ok for ok in checked_file_rules)
    total = len(cases) + len(checked_file_rules)
    print(f"{total - failures} of {total} cases as they should be")
    return 1 if failures else 0


def with_bytes(source, target, change):
    pathlib.Path(target).write_bytes(change(pathlib.Path(source).read_bytes()))
    return target


def file_rule_cases(work, source, original, text, mtext):
    """The rules of a file saved as it was read, on byte copies of the original: one ok per
    case that went as it should."""
    def record_start(data, handle):
        return data.index(f"\n  5\n{handle}\n".encode())

    def respelled_height(data):
        at = record_start(data, text)
        return data[:at] + data[at:].replace(b"\n 40\n2.5\n", b"\n 40\n2.50\n", 1)

    def mtext_direction_added(data):
        at = record_start(data, mtext)
        return data[:at] + data[at:].replace(b"\n 50\n30.0\n", b"\n 50\n30.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n", 1)

    def two_previews(data):
        section = b"  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n0\n  0\nENDSEC\n"
        return data.replace(b"  0\nEOF", section + section + b"  0\nEOF")

    def header_value(name, value):
        def change(data):
            name_end = data.index(b"\n", data.index(name.encode()))
            code_end = data.index(b"\n", name_end + 1)
            value_end = data.index(b"\n", code_end + 1)
            return data[:code_end + 1] + value.encode() + data[value_end:]
        return change

    def text_escaped(data):
        at = record_start(data, text)
        return data[:at] + data[at:].replace("Fläche".encode(), b"Fl\\U+00E4che!", 1)

    def text_changed(data):
        at = record_start(data, text)
        return data[:at] + data[at:].replace("Fläche".encode(), "Fläche!".encode(), 1)

    plain = Edit("plain")
    append = tool_edit("append", [TextChange("append", text, "!")])
    # (what, the edit, change of the bytes, what a finding must say; None: passes)
    cases = [
        ("the file as it is", plain, lambda d: d, None),
        ("a number respelled", plain, respelled_height, f"{text} TEXT: group"),
        ("line ends made CR LF", plain, lambda d: d.replace(b"\n", b"\r\n"), "LF line ends were written as CR LF"),
        ("two preview sections", plain, two_previews, "2 preview sections"),
        ("$HANDSEED raised", plain, header_value("$HANDSEED", "FFFF"), "$HANDSEED"),
        ("the release changed", plain, header_value("$ACADVER", "AC1015"), "the release changed"),
        ("an MTEXT's direction beside its angle", plain, mtext_direction_added, f"{mtext} MTEXT: its angle 50"),
        ("a text changed as the tool did", append, text_changed, None),
        ("a text changed, in escapes", append, text_escaped, f"{text} TEXT: contents read by ezdxf differ"),
    ]
    results = []
    for number, (what, edit, change, must_say) in enumerate(cases):
        checked = with_bytes(source, work / f"rules-{number}.dxf", change)
        lines = check_save(original, checked, edit, {}).lines()
        ok = not lines if must_say is None else any(must_say in line for line in lines)
        results.append(ok)
        print(f"{'ok' if ok else 'FAILED'}: {what}")
        if not ok:
            print(f"    expected {'no finding' if must_say is None else repr(must_say)}, found:")
            for line in lines[:10] or ["nothing"]:
                print(f"    {line}")
    return results


if __name__ == "__main__":
    sys.exit(main())
