"""Changes tools make through the automation interface, per drawing, beside the edits the
matrix makes to every entity, and what their saves must show beyond the comparison of every
record: the contents of each changed text as ezdxf reads them from the save, and as the host
reads them back; new records in the file's release and conventions.

The drawings of keep2/ name the entities they hold for a change in keep2/handles.json.
"""

import json
import pathlib
import re
from collections import Counter

from edit_expectation import TextChange, tool_edit

KEEP2 = pathlib.Path(__file__).parent / "keep2"
HANDLES = json.loads((KEEP2 / "handles.json").read_text(encoding="utf-8"))
# A handle above which none is left: a drawing that uses it has no "above every handle".
LAST_HANDLE = 0xFFFFFFFFFFFFFFFF


def handle(drawing, name):
    return HANDLES[drawing][name]


def contents(drawing, name, text):
    return TextChange("contents", handle(drawing, name), text)


def append(drawing, name, text):
    return TextChange("append", handle(drawing, name), text)


def replace(drawing, name, old, new):
    return TextChange("replace", handle(drawing, name), old, new)


def _cases():
    a2, a3, a4 = "a2_mtext_pieces_utf8.dxf", "a3_mtext_pieces_cp949.dxf", "a4_mtext_short_pieces.dxf"
    a5, a6, a7 = "a5_mtext_direction_angle.dxf", "a6_text_no_markers.dxf", "a7_erase_links.dxf"
    a12, a16, a17 = "a12_stray_run_cp949.dxf", "a16_attdef_model_space.dxf", "a17_text_group1_twice.dxf"
    angle50 = handle(a5, "angle50")
    # Drawings edit_matrix_drawings.py writes: a long MTEXT that ezdxf cut by characters
    # (2F, with its angle in group 50) and a short TEXT (30).
    long_texts = [
        tool_edit("replace-word", [TextChange("replace", "2F", "상세", "상세도")]),  # longer: cut elsewhere
        tool_edit("height", [TextChange("height", "2F", "5")]),
        tool_edit("justification", [TextChange("alignment", "2F", "5")]),
        tool_edit("text-rotation", [TextChange("text-rotation", "2F", "75")]),
        tool_edit("every-text", [TextChange("append", "*", " 끝")]),
    ]
    return {
        a2: [tool_edit("append-accented", [append(a2, "accented", "!")]),
             tool_edit("replace-korean", [replace(a2, "korean", "상세", "詳細")]),
             tool_edit("replace-codes", [replace(a2, "codes", "red", "RED")])],
        a3: [tool_edit("append-korean", [append(a3, "korean", "끝")])],
        a4: [tool_edit("replace-end", [replace(a4, "mtext", "END", "FIN")])],
        a5: [tool_edit("contents-400", [contents(a5, "direction", "b" * 400)]),
             tool_edit("angle50-to-0", [TextChange("text-rotation", angle50, "0")]),
             tool_edit("angle50-to-45", [TextChange("text-rotation", angle50, "45")])],
        a6: [tool_edit("contents", [contents(a6, "text", "TOTAL 1,234")])],
        a7: [tool_edit("erase-boundary", erased=[handle(a7, "boundary")]),
             tool_edit("erase-note", erased=[handle(a7, "note")]),
             tool_edit("erase-leader", erased=[handle(a7, "leader")])],
        "a9_handle_max.dxf": [tool_edit("add-layer-and-line", layers=["ADDED"], lines=[(0, 0, 5, 5)])],
        "a10_r12_add.dxf": [tool_edit("add-line", lines=[(0, 0, 5, 5)])],
        a12: [tool_edit("append", [append(a12, "text", "C")])],
        a16: [tool_edit("default-value", [contents(a16, "attdef", "NEW VALUE")])],
        a17: [tool_edit("contents", [contents(a17, "text", "NEW")])],
        "ezdxf-long-mtext-utf8.dxf": long_texts,
        "ezdxf-long-mtext-cp949.dxf": long_texts,
        # 100,000 bytes CP949 cannot read after an A: written back as they are, promptly
        "ezdxf-stray-run-cp949.dxf": [tool_edit("append", [TextChange("append", "2F", "C")])],
    }


TOOL_EDITS = _cases()

# Drawings whose edits ezdxf cannot measure: they get the plain saves alone.
PLAIN_SAVES_ONLY = {
    "a18_entities_twice.dxf": "ezdxf reads only the last of its two ENTITIES sections and so cannot measure "
                              "an edit of the entities of the first",
}


def shown_contents(output):
    """The host's contents of texts as the resave program shows them: handle -> text."""
    shown = {}
    for line in output.splitlines():
        found = re.match(r"contents (\S+): (\[.*\])$", line)
        if found:
            shown[found.group(1).upper()] = json.loads(found.group(2))[0]
    return shown


def _escapes_of_foreign(text, encoding):
    """text with each \\U+XXXX the encoding cannot hold as a character read as that character:
    the one way a file of that code page can hold it."""
    def character(match):
        c = chr(int(match.group(1), 16))
        try:
            c.encode(encoding)
        except UnicodeEncodeError:
            return c
        return match.group(0)
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", character, text)


def contents_read_back(expectation, saved_doc):
    """Each changed text's contents as ezdxf reads them from the save, equal to what the
    change made of the file's: in the file's own encoding, escapes only for characters it
    cannot hold."""
    faults = []
    for handle, expected in expectation.contents.items():
        entity = saved_doc.entitydb.get(handle)
        if entity is None:
            continue  # the comparison of records names it as lost
        read = entity.text if entity.dxftype() == "MTEXT" else entity.dxf.text
        encoding = "utf-8" if saved_doc.dxfversion >= "AC1021" else saved_doc.encoding
        read = _escapes_of_foreign(read, encoding)
        if read != expected:
            faults.append(f"{handle} {entity.dxftype()}: contents read by ezdxf differ from the change's "
                          f"({len(expected)} characters expected, {len(read)} read): {_where(expected, read)}")
    return faults


def host_reads_back(changed_handles, held, read):
    """The host's contents of each changed text read from its save, equal to what it held
    when it saved."""
    faults = []
    for handle in changed_handles:
        if handle not in held or handle not in read:
            faults.append(f"{handle}: the host did not show its contents (before the save: {handle in held}, "
                          f"read back: {handle in read})")
        elif held[handle] != read[handle]:
            faults.append(f"{handle}: the host reads its save back otherwise than it held the text "
                          f"({len(held[handle])} characters held, {len(read[handle])} read back): "
                          f"{_where(held[handle], read[handle])}")
    return faults


def _where(expected, got):
    i = next((i for i, (a, b) in enumerate(zip(expected, got)) if a != b), min(len(expected), len(got)))
    return f"first difference at character {i}: {expected[i:i + 24]!r} expected, {got[i:i + 24]!r} found"


def added_records(edit, original, saved_raw, saved_doc):
    """The records a tool added: each line and layer once, with a handle where the file's
    records have them, above every handle of the file (where one is left), in the form of the
    file's release; $HANDSEED above every handle of the save."""
    layers = list(edit.layers) + [edit.layer] * (edit.layer is not None)
    layers = [name for name in layers if not original.doc.layers.has_entry(name)]
    if not (edit.lines or layers):
        return []
    faults = []
    new = {h: r for h, r in saved_raw.records.items() if h not in original.raw.records}
    # records the file gives without a handle may be given one, and layers its entities name
    # but its table lacks may be made
    missing = {v for r in original.file.records.values() for v in r.groups().get(("AcDbEntity", 8), [])
               if not original.doc.layers.has_entry(v)}
    made = [r for r in new.values() if r.kind != "LAYER" or _name(r) not in missing]
    kinds = sorted((Counter(r.kind for r in made) - Counter(k for k, _ in original.raw.unhandled)).elements())
    # a handle where the file's records of that kind have them
    entities_have = any(r.section == "ENTITIES" for r in original.raw.records.values())
    layers_have = any(r.kind == "LAYER" for r in original.raw.records.values())
    wanted = sorted(["LINE"] * len(edit.lines) * entities_have + ["LAYER"] * len(layers) * layers_have)
    if kinds != wanted and "TABLES" in original.raw.sections:  # a file without gets the tables it needs
        faults.append(f"new records with handles: {kinds or 'none'}; expected {wanted}")
    numbers = [int(h, 16) for h in original.raw.records if re.fullmatch(r"[0-9A-F]+", h)]
    highest = max(numbers, default=0)
    for h, record in new.items():
        if int(h, 16) == 0:
            faults.append(f"{h} {record.kind}: a record with handle 0")
        elif highest < LAST_HANDLE and int(h, 16) <= highest:
            faults.append(f"{h} {record.kind}: a new handle not above the file's highest, {highest:X}")
        if original.raw.header.get("$ACADVER") == ["AC1009"] and any(
                line.strip() == "100" for line in record.lines[0::2]):
            faults.append(f"{h} {record.kind}: written with subclass markers (100) in a release 12 file")
    seed = saved_raw.header.get("$HANDSEED", ["0"])[0]
    every = [int(h, 16) for h in saved_raw.records if re.fullmatch(r"[0-9A-F]+", h)]
    if every and max(every) < LAST_HANDLE and int(seed, 16) <= max(every):
        faults.append(f"$HANDSEED {seed} is not above the save's highest handle, {max(every):X}")
    lines = [e for e in saved_doc.modelspace().query("LINE") if e.dxf.handle not in original.raw.records]
    for x1, y1, x2, y2 in edit.lines:
        if not any(_near(e.dxf.start, (x1, y1)) and _near(e.dxf.end, (x2, y2)) for e in lines):
            faults.append(f"no new LINE from ({x1:g},{y1:g}) to ({x2:g},{y2:g}) in the save's model space")
    for name in layers:
        if not saved_doc.layers.has_entry(name):
            faults.append(f"no layer {name} in the save")
    return faults


def _name(record):
    return next((record.lines[i + 1] for i in range(2, len(record.lines) - 1, 2) if record.lines[i].strip() == "2"), None)


def _near(point, xy):
    return abs(point[0] - xy[0]) < 1e-9 and abs(point[1] - xy[1]) < 1e-9
