"""What every record of a drawing must hold after the built-in host saved it with one edit made
to every entity of model space and the active paper space, or with a tool's changes to some.

A plain save keeps every record as the file had it. A colour change sets group 62 and drops
the true colour (420, 430); a layer change sets group 8; nothing else changes. A move or a
turn changes each entity, its attributes or vertices, and a dimension's own block content, as
ezdxf's transform of the original changes it: the groups that transform changes take its
values, every group it leaves alone (or does not know) stays as the file had it. An MTEXT's
embedded object (its column data) turns and moves with it (ezdxf's own transform turns it).

A tool's change of a text's contents makes them the one value of its group 1 (an MTEXT's
pieces count as one value); a change of height, justification or rotation changes what
ezdxf's same change changes. Erasing an entity takes it out and every link to it: pointers
and reactors naming it, a hatch's link to it as a boundary (and with it the hatch's
associativity).
"""

import math
from dataclasses import dataclass

import ezdxf
from ezdxf.lldxf.const import DXFTypeError
from ezdxf.lldxf.tagwriter import TagCollector
from ezdxf.math import Matrix44, OCSTransform, Vec3

from dxf_records import (POINTER_CODES, grouped, has_subclasses, joined_mtext, joined_points, read_drawing, read_raw,
                         same, typed, without_subclasses)

TEXT_KINDS = ("TEXT", "ATTDEF", "MTEXT")


@dataclass(frozen=True)
class TextChange:
    """A tool's change of one text (handle "*": of every text of model and paper space)."""
    flag: str  # contents, append, replace, height, alignment, text-rotation
    handle: str
    value: str
    replacement: str = None

    def argument(self):
        rest = self.value if self.replacement is None else f"{self.value}={self.replacement}"
        return (f"--{self.flag}", f"{self.handle}={rest}")

    def contents(self, old):
        """The contents after the change, or None for a change that leaves them."""
        if self.flag == "contents":
            return self.value
        if self.flag == "append":
            return old + self.value
        if self.flag == "replace":
            return old.replace(self.value, self.replacement)
        return None


@dataclass(frozen=True)
class Edit:
    name: str
    arguments: tuple = ()
    matrix: Matrix44 = None
    color: int = None
    layer: str = None
    texts: tuple = ()  # of TextChange
    erased: tuple = ()  # handles
    lines: tuple = ()  # (x1, y1, x2, y2) of each line added to model space
    layers: tuple = ()  # names of layers added
    again: bool = False  # the save saved once more as opened, and that second save checked

    @property
    def adds(self):
        return bool(self.lines or self.layers or self.layer)

    @property
    def changes_every_entity(self):
        return self.matrix is not None or self.color is not None or self.layer is not None


def tool_edit(name, texts=(), erased=(), lines=(), layers=()):
    """An edit a tool makes to some entities, with the resave program's arguments for it."""
    arguments = [a for change in texts for a in change.argument()]
    arguments += [a for handle in erased for a in ("--erase", handle)]
    arguments += [a for layer in layers for a in ("--add-layer", layer)]
    arguments += [a for line in lines for a in ("--add-line", ",".join(f"{v:g}" for v in line))]
    return Edit(name, tuple(arguments), texts=tuple(texts), erased=tuple(erased), lines=tuple(lines),
                layers=tuple(layers))


def move(dx, dy, dz):
    return Edit("move", ("--move", f"{dx},{dy},{dz}"), matrix=Matrix44.translate(dx, dy, dz))


def rotate(x, y, degrees):
    matrix = Matrix44.chain(Matrix44.translate(-x, -y, 0), Matrix44.z_rotate(math.radians(degrees)),
                            Matrix44.translate(x, y, 0))
    return Edit("rotate", ("--rotate", f"{x},{y},{degrees}"), matrix=matrix)


class Original:
    """A drawing as the test holds it, read once: its records as the file has them, and
    ezdxf's document to transform its entities."""

    def __init__(self, path):
        self.path = path
        self.file = read_drawing(path)
        self.raw = read_raw(path)
        self.doc = ezdxf.readfile(str(path))
        # the audit repairs what it reports, so it reads a copy of its own
        self.audit_codes = {error.code for error in ezdxf.readfile(str(path)).audit().errors}
        layouts = [self.doc.modelspace(), self.doc.layouts.active_layout()]
        self.edited = [entity for layout in layouts for entity in layout]


def _members(entity):
    """The entity and the records written after it that belong to it, in file order."""
    members = [entity]
    if entity.dxftype() == "INSERT":
        members += list(entity.attribs)
    elif entity.dxftype() == "POLYLINE":
        members += list(entity.vertices)
    seqend = getattr(entity, "seqend", None)
    if seqend is not None and len(members) > 1:
        members.append(seqend)
    return members


def _exported(entity, dxfversion):
    """ezdxf's groups of an entity and its members, one list of groups per record (an
    MTEXT's contents as one value)."""
    collector = TagCollector(dxfversion=dxfversion)
    entity.export_dxf(collector)
    records, tags = [], None
    for tag in collector.tags:
        code, value = tag.code, tag.value
        if code == 0:
            tags = []
            records.append(tags)
            continue
        if isinstance(value, (bytes, bytearray)):
            value = value.hex().upper()
        tags.append((code, typed(code, str(value)) if isinstance(value, str) else value))
    groups = [grouped(joined_points(tags)) for tags in records]
    if groups:
        groups[0] = joined_mtext(groups[0], entity.dxftype())
    return groups


def _with_changes(original, before, after):
    """The file's own groups with the changes between ezdxf's groups before and after the
    edit put in, value by value."""
    result = {key: list(values) for key, values in original.items()}
    for key in list(before) + [k for k in after if k not in before]:
        old, new = before.get(key, []), after.get(key, [])
        if len(old) == len(new) and all(same(a, b) for a, b in zip(old, new)):
            continue
        values = list(result.get(key, []))
        for i, value in enumerate(new):
            if i < len(old) and i < len(values) and same(old[i], value):
                continue
            if i < len(values):
                values[i] = value
            else:
                values.append(value)
        # what the transform took out; values of the file ezdxf does not know stay
        del values[len(new):len(old)]
        if values:
            result[key] = values
        else:
            result.pop(key, None)
    return result


def _turn_hatch_pattern_and_seeds(hatch, source, m):
    """ezdxf moves a hatch's boundary but leaves its pattern and seed points where they were;
    a CAD program moves and turns them with the boundary."""
    elevation = Vec3(source.dxf.elevation).z
    ocs = OCSTransform(source.dxf.extrusion, m)
    hatch.seeds = [tuple(ocs.transform_2d_vertex(seed, elevation)) for seed in source.seeds]
    if not source.has_pattern_fill or hatch.pattern is None:
        return
    for line in hatch.pattern.lines:
        line.base_point = ocs.transform_2d_vertex(line.base_point, elevation)
        line.offset = ocs.transform_ocs_direction(Vec3(line.offset)).vec2
        line.angle = ocs.transform_deg_angle(line.angle) % 360.0
    hatch.dxf.pattern_angle = ocs.transform_deg_angle(source.dxf.pattern_angle) % 360.0


def _transform_shape(shape, m):
    """ezdxf 0.18's own transform of a SHAPE names its X scale wrongly and fails."""
    dxf = shape.dxf
    dxf.insert = m.transform(dxf.insert)
    ocs = OCSTransform(dxf.extrusion, m)
    dxf.rotation = ocs.transform_deg_angle(dxf.rotation)
    dxf.size = ocs.transform_length((0, dxf.size, 0))
    dxf.xscale = ocs.transform_length((dxf.xscale, 0, 0), reflection=dxf.xscale)
    if dxf.hasattr("thickness"):
        dxf.thickness = ocs.transform_thickness(dxf.thickness)
    dxf.extrusion = ocs.new_extrusion
    shape.post_transform(m)


def _transformed(entity, m):
    if entity.dxftype() == "SHAPE":
        _transform_shape(entity, m)
    else:
        entity.transform(m)


UNDERLAYS = {"PDFUNDERLAY", "DWFUNDERLAY", "DGNUNDERLAY"}


def _transformed_underlay(groups, m):
    """An underlay as a move or a turn leaves it: ezdxf 0.18 can neither copy nor transform
    one. Its insertion point is in world coordinates, its rotation about its normal."""
    part = "AcDbUnderlayReference"
    groups = dict(groups)
    normal = groups.get((part, 210), [(0.0, 0.0, 1.0)])[0]
    ocs = OCSTransform(Vec3(normal), m)
    if (part, 10) in groups:
        groups[(part, 10)] = [tuple(m.transform(Vec3(groups[(part, 10)][0])))]
    groups[(part, 50)] = [ocs.transform_deg_angle(groups.get((part, 50), [0.0])[0])]
    if (part, 210) in groups:
        groups[(part, 210)] = [tuple(ocs.new_extrusion)]
    return groups


def _without_links(kind, groups, erased):
    """A record's groups with every pointer to an erased record taken out; None when it names
    none. A hatch's boundary links are counted per path (97), and it is no longer associative."""
    result = dict(groups)
    if kind == "HATCH" and any(v in erased for v in groups.get(("AcDbHatch", 330), [])):
        links, counts, kept = list(groups[("AcDbHatch", 330)]), [], []
        for count in groups.get(("AcDbHatch", 97), []):
            mine, links = links[:count], links[count:]
            counts.append(sum(1 for v in mine if v not in erased))
            kept += [v for v in mine if v not in erased]
        result[("AcDbHatch", 97)] = counts
        result[("AcDbHatch", 71)] = [0]
        if kept:
            result[("AcDbHatch", 330)] = kept
        else:
            del result[("AcDbHatch", 330)]
    for key, values in groups.items():
        if key[1] not in POINTER_CODES or key[1] == 1005 or key in (("", 330), ("AcDbHatch", 330)):
            continue  # the owner stays; extended data's handles are the application's business
        if any(v in erased for v in values):
            left = [v for v in values if v not in erased]
            if left:
                result[key] = left
            else:
                del result[key]
    return None if result == groups else result


def _main_key(groups, code):
    """The key of a group of the record's own data (not of application or extended data)."""
    return next((key for key in groups if key[1] == code and not key[0].startswith(("{", "XDATA ", "101 "))),
                None)


def _mtext_rotation(groups):
    """An MTEXT's direction in whichever group it stands (50, or 11 in the plane), as 50."""
    direction = groups.get(("AcDbMText", 11))
    extrusion = groups.get(("AcDbMText", 210), [(0.0, 0.0, 1.0)])[0]
    if direction and same(extrusion, (0.0, 0.0, 1.0)):
        groups = dict(groups)
        x, y = direction[0][0], direction[0][1]
        del groups[("AcDbMText", 11)]
        groups[("AcDbMText", 50)] = [math.degrees(math.atan2(y, x)) % 360.0]
    return groups


def changed_texts(original, edit):
    """Handles of the texts the edit changes, each once."""
    handles = []
    for change in edit.texts:
        if change.handle != "*":
            handles.append(change.handle)
        else:
            handles += [e.dxf.handle for e in original.edited if e.dxftype() in TEXT_KINDS]
    return list(dict.fromkeys(handles))


class Expectation:
    """Per handle, the groups the save must hold; faults found before any save is read."""

    def __init__(self, original, edit, refused):
        self.original = original
        self.edit = edit
        self.refused = refused
        self.groups = {handle: record.groups() for handle, record in original.file.records.items()}
        self.faults = []
        self.touched = set()  # handles of the records the edit changes
        self.erased = set(edit.erased)  # handles the save must not hold
        self.unchecked = {}  # handle -> keys a CAD program may set either way after the edit
        self.contents = {}  # handle -> the contents a text must read after the edit
        if edit.matrix is not None:
            for entity in original.edited:
                self._transform(entity)
        elif edit.color is not None or edit.layer is not None:
            for entity in original.edited:
                self._restyle(entity)
        if edit.changes_every_entity:
            self.touched |= {member.dxf.handle for entity in original.edited for member in _members(entity)}
        for change in edit.texts:
            for entity in self._texts(change.handle):
                self._change_text(entity, change)
        if self.erased:
            self._erase()

    def canonical(self, handle, groups):
        """The groups of a record in the form both sides are compared in: an MTEXT's contents
        as one value and its direction as an angle; a text's contents given twice alike as
        once."""
        record = self.original.file.records.get(handle)
        if record is None:
            return groups
        if record.kind == "MTEXT":
            return _mtext_rotation(joined_mtext(groups, "MTEXT"))
        if record.kind in ("TEXT", "ATTRIB", "ATTDEF"):
            key = _main_key(groups, 1)
            if key and len(groups[key]) > 1 and len(set(groups[key])) == 1:
                groups = {**groups, key: groups[key][:1]}
            justified = [groups.get(k, [0])[0] for k in (_main_key(groups, 72), _main_key(groups, 73)) if k]
            if not any(justified) and _main_key(groups, 11):
                # a left, baseline text stands at 10: no reader looks at its alignment point
                groups = {k: v for k, v in groups.items() if k != _main_key(groups, 11)}
        return groups

    def _texts(self, handle):
        if handle != "*":
            entity = self.original.doc.entitydb.get(handle)
            if entity is None:
                self.faults.append((handle, "?", "the drawing holds no such entity to change"))
                return []
            return [entity]
        return [entity for entity in self.original.edited if entity.dxftype() in TEXT_KINDS]

    def _change_text(self, entity, change):
        handle, kind = entity.dxf.handle, entity.dxftype()
        self.touched.add(handle)
        if handle in self.refused:
            self.faults.append((handle, kind, f"refused the {change.flag}: {self.refused[handle]}"))
            return
        old = entity.text if kind == "MTEXT" else entity.dxf.text
        new = change.contents(self.contents.get(handle, old))
        if new is not None:
            self.contents[handle] = new
            groups = dict(joined_mtext(self.groups[handle], kind))  # the original's own stay as read
            groups[_main_key(groups, 1) or ("AcDbMText" if kind == "MTEXT" else "AcDbText", 1)] = [new]
            self.groups[handle] = groups
            return
        copy = entity.copy()
        before = _exported(copy, self.original.doc.dxfversion)
        value = float(change.value)
        if change.flag == "height":
            copy.dxf.set("char_height" if kind == "MTEXT" else "height", value)
        elif change.flag == "text-rotation":
            copy.dxf.discard("text_direction")
            copy.dxf.rotation = value
        elif change.flag == "alignment" and kind == "MTEXT":
            copy.dxf.attachment_point = int(value)
        else:
            self.faults.append((handle, kind, f"no measure for the {change.flag} of a {kind}"))
            return
        self._put([entity], before, _exported(copy, self.original.doc.dxfversion))
        if change.flag == "text-rotation" and kind == "MTEXT":
            # the direction in whichever group the file holds it: compared as an angle
            groups = dict(self.groups[handle])
            self.groups[handle] = groups
            groups.pop(("AcDbMText", 11), None)
            groups[("AcDbMText", 50)] = [value]

    def _erase(self):
        for handle in self.erased:
            self.groups.pop(handle, None)
        for handle, groups in self.groups.items():
            record = self.original.file.records[handle]
            changed = _without_links(record.kind, groups, self.erased)
            if changed is None:
                continue
            self.groups[handle] = changed
            self.touched.add(handle)
            if record.kind == "LEADER" and ("AcDbLeader", 340) in groups and ("AcDbLeader", 340) not in changed:
                # a leader whose note is gone may say so in its annotation type, or not
                self.unchecked.setdefault(handle, set()).add(("AcDbLeader", 73))

    def _restyle(self, entity):
        handle = entity.dxf.handle
        if handle not in self.groups:
            return
        if handle in self.refused:
            self.faults.append((handle, entity.dxftype(), f"refused the {self.edit.name}: {self.refused[handle]}"))
            return
        groups = dict(self.groups[handle])
        part = next((p for p, c in groups if c == 8), "")
        if self.edit.color is not None:
            groups[(part, 62)] = [self.edit.color]
            groups.pop((part, 420), None)
            groups.pop((part, 430), None)
        if self.edit.layer is not None:
            groups[(part, 8)] = [self.edit.layer]
        self.groups[handle] = groups

    def _transform(self, entity):
        handle, kind = entity.dxf.handle, entity.dxftype()
        refusal = self.refused.get(handle)
        if kind == "VIEWPORT":
            # ezdxf does not move a viewport; a move carries its centre on the sheet along
            # and keeps the view. It may refuse a turn, as ezdxf does.
            if refusal and self.edit.name == "rotate":
                return
            if refusal:
                self.faults.append((handle, kind, f"refused the {self.edit.name}: {refusal}"))
                return
            groups = dict(self.groups[handle])
            key = _main_key(groups, 10)
            if key:
                groups[key] = [tuple(self.edit.matrix.transform(Vec3(groups[key][0])))]
            self.groups[handle] = groups
            return
        if kind in UNDERLAYS:
            if refusal:
                self.faults.append((handle, kind, f"refused the {self.edit.name}: {refusal}"))
            else:
                self.groups[handle] = _transformed_underlay(self.groups[handle], self.edit.matrix)
            return
        members = _members(entity)
        try:
            copy = entity.copy()
            before = _exported(copy, self.original.doc.dxfversion)
            _transformed(copy, self.edit.matrix)
        except (NotImplementedError, DXFTypeError):
            if not refusal:
                self.faults.append((handle, kind, f"accepted the {self.edit.name}, which ezdxf cannot make "
                                                  "to check it"))
            return
        except Exception as error:  # the measure fails: the entity cannot be checked
            self.faults.append((handle, kind, f"ezdxf's own {self.edit.name} fails: {type(error).__name__}: {error}"))
            return
        if refusal:
            self.faults.append((handle, kind, f"refused the {self.edit.name}: {refusal}"))
            return
        if kind in ("HATCH", "MPOLYGON"):
            _turn_hatch_pattern_and_seeds(copy, entity, self.edit.matrix)
        after = _exported(copy, self.original.doc.dxfversion)
        self._put(members, before, after)
        if kind == "INSERT" and entity.dxf.get("zscale", 1) == 0:
            # ezdxf makes a flat block's Z scale 1 when it transforms one: the file's 0 stays
            groups = self.groups[handle]
            groups[_main_key(groups, 43) or (_main_key(groups, 10)[0], 43)] = [0.0]
        if kind in ("DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"):
            self._move_dimension_block(entity)

    def _put(self, members, before, after):
        if len(before) != len(members) or len(after) != len(members):
            handle = members[0].dxf.handle
            self.faults.append((handle, members[0].dxftype(), "ezdxf's own transform changed the number "
                                                             "of its records: not compared"))
            return
        for member, old, new in zip(members, before, after):
            handle = member.dxf.handle
            if handle in self.groups and not has_subclasses(self.groups[handle]):
                # a record the file writes without subclass markers takes the changes there
                old, new = without_subclasses(old), without_subclasses(new)
            if handle in self.groups:
                self.groups[handle] = _with_changes(self.groups[handle], old, new)

    def _move_dimension_block(self, dimension):
        name = dimension.dxf.get("geometry")
        block = self.original.doc.blocks.get(name) if name else None
        if block is None:
            return
        for entity in block:
            self.touched.add(entity.dxf.handle)
            try:
                copy = entity.copy()
                before = _exported(copy, self.original.doc.dxfversion)
                _transformed(copy, self.edit.matrix)
            except (NotImplementedError, DXFTypeError):
                continue
            self._put(_members(entity), before, _exported(copy, self.original.doc.dxfversion))
