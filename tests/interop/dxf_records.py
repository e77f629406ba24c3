"""The records of a DXF file as the file holds them, read without ezdxf's model in between:
every table, table record, block, entity and object that has a handle, with its groups in
the order written. Two records are compared group by group, and the pointers of a file are
checked against its handles.

A record's groups are keyed by the part of the record they stand in (its subclass, an
application's {...} data, an embedded object, an application's extended data) and their
group code; a key holds the values in the order the file gives them.
"""

import math
import sys
from dataclasses import dataclass, field

from ezdxf.filemanagement import dxf_file_info
from ezdxf.math import Vec2, Vec3

from independent_reader_check import decoded

SECTIONS_WITH_RECORDS = {"TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}
POINT_CODES = set(range(10, 19)) | {110, 111, 112} | set(range(210, 214)) | set(range(1010, 1014))
HANDLE_CODES = {5, 105, 1005} | set(range(320, 370)) | set(range(390, 400)) | {480, 481}
POINTER_CODES = {330, 1005} | set(range(340, 370))
ANGLE_CODES = set(range(50, 59))
TOLERANCE = 1e-6


def _is_float_code(code):
    return (10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 460 <= code <= 469
            or 1010 <= code <= 1059)


def _is_int_code(code):
    return (60 <= code <= 99 or 160 <= code <= 179 or 270 <= code <= 299 or 370 <= code <= 389
            or 400 <= code <= 409 or 420 <= code <= 429 or 440 <= code <= 459 or 1060 <= code <= 1071)


def typed(code, text):
    """A group's value as its code says: handles upper case, numbers as numbers, a number
    the file spells badly as the text it holds."""
    if code in HANDLE_CODES:
        return text.strip().upper()
    try:
        if _is_float_code(code):
            return float(text)
        if _is_int_code(code):
            return int(text)
    except ValueError:
        return text
    return text


@dataclass
class Record:
    kind: str
    handle: str
    tags: list  # (code, value) in file order, points joined, the handle left out
    _groups: dict = field(default=None, repr=False)

    def groups(self):
        if self._groups is None:
            self._groups = grouped(self.tags)
        return self._groups


@dataclass
class DrawingFile:
    records: dict  # handle -> Record, in file order
    handles: set  # every handle the file gives, records without compared content included
    shared: list  # (handle, kind) of each record that repeats a handle an earlier one has


def pairs(path):
    encoding = dxf_file_info(str(path)).encoding
    lines = path.read_bytes().decode(encoding, errors="surrogateescape").split("\n")
    for i in range(0, len(lines) - 1, 2):
        code, value = int(lines[i].strip()), lines[i + 1].rstrip("\r")
        yield code, value
        if code == 0 and value.strip() == "EOF":
            return  # what follows is no part of the drawing (a Ctrl-Z, words of a DOS-era writer)


def joined_points(tags):
    joined, i = [], 0
    while i < len(tags):
        code, value = tags[i]
        if code in POINT_CODES and i + 1 < len(tags) and tags[i + 1][0] == code + 10:
            point = [value, tags[i + 1][1]]
            i += 2
            if i < len(tags) and tags[i][0] == code + 20:
                point.append(tags[i][1])
                i += 1
            joined.append((code, tuple(point)))
            continue
        joined.append((code, value))
        i += 1
    return joined


def read_drawing(path):
    """Every record with a handle in the tables, blocks, entities and objects of the file at
    path. A DIMSTYLE names itself in group 105, every other record in group 5."""
    records, handles, shared = {}, set(), []
    section, expect_section_name, current = None, False, None

    def close(record):
        if record is None:
            return
        kind, tags = record
        handle_code = 105 if kind == "DIMSTYLE" else 5
        handle = next((v for c, v in tags if c == handle_code), None)
        if handle is None:
            return
        if handle in handles:
            shared.append((handle, kind))
        handles.add(handle)
        if section in SECTIONS_WITH_RECORDS:
            rest = [(c, v) for c, v in tags if c != handle_code]
            records.setdefault(handle, Record(kind, handle, joined_points(rest)))

    for code, text in pairs(path):
        if expect_section_name:
            section, expect_section_name = text.strip(), False
            continue
        if code == 0:
            close(current)
            kind = text.strip()
            current = None
            if kind == "SECTION":
                expect_section_name = True
            elif kind == "ENDSEC":
                section = None
            else:
                current = (kind, [])
            continue
        if current is not None:
            current[1].append((code, typed(code, text)))
    close(current)
    return DrawingFile(records, handles, shared)


def grouped(tags):
    """A record's (part, code) -> values. The part is the subclass (100), an application's
    data ({ACAD_REACTORS ...}), an embedded object (101) or extended data (1001 APPNAME)."""
    groups, part, outer = {}, "", []
    for code, value in tags:
        if code == 100:
            part = value
        elif code == 101:
            part = "101 " + value
        elif code == 102 and isinstance(value, str) and value.startswith("{"):
            outer.append(part)
            part = value
        elif code == 102 and value == "}":
            part = outer.pop() if outer else part
        elif code == 1001:
            part = "XDATA " + value
        else:
            groups.setdefault((part, code), []).append(value)
    return groups


def _is_subclass(part):
    return part != "" and not part.startswith(("{", "XDATA ", "101 "))


def without_subclasses(groups):
    """A record's groups with its subclasses run together, as a file of a version without
    subclass markers holds them."""
    flat = {}
    for (part, code), values in groups.items():
        flat.setdefault(("" if _is_subclass(part) else part, code), []).extend(values)
    return flat


def has_subclasses(groups):
    return any(_is_subclass(part) for part, _ in groups)


def comparable(expected, saved):
    """Both sides in one form where one was written with subclass markers and the other
    without (a drawing of a version before them saved in a later one). The owner the later
    version names cannot be compared with a file that names none."""
    if has_subclasses(expected) == has_subclasses(saved):
        return expected, saved
    expected, saved = without_subclasses(expected), without_subclasses(saved)
    if ("", 330) not in expected:
        saved.pop(("", 330), None)
    return expected, saved


# --------------------------------------------------------------------------- defaults

# Values readers take for a group left out where ezdxf's definitions name none; a pointer
# to handle 0 points nowhere, as one left out does.
DEFAULT_OF_ANY_KIND = {210: (0.0, 0.0, 1.0), 39: 0.0, **{code: "0" for code in HANDLE_CODES}}
DEFAULT_OF_KIND = {("MTEXT", 41): 0.0, ("DIMENSION", 16): (0.0, 0.0, 0.0),
                   **{(kind, 11): (0.0, 0.0, 0.0) for kind in ("TEXT", "ATTRIB", "ATTDEF")}}
# Subclasses written under another name than the one ezdxf defines them by.
SUBCLASS_DEFINED_AS = {"AcDbMInsertBlock": "AcDbBlockReference"}

def _default_tables():
    """The values ezdxf takes for a group a record leaves out: per subclass name, and per
    kind of record for files without subclasses. A code two definitions disagree on has none."""
    from ezdxf.entities import factory
    from ezdxf.lldxf.attributes import DefSubclass

    ambiguous = object()

    def add(table, key, code, default):
        if default is None:
            return
        known = table.setdefault(key, {})
        if code in known and not same(known[code], default):
            known[code] = ambiguous
        else:
            known[code] = default

    by_subclass = {}
    for name, module in list(sys.modules.items()):
        if not name.startswith("ezdxf.entities") or module is None:
            continue
        for value in vars(module).values():
            if isinstance(value, DefSubclass) and value.name and isinstance(value.attribs, dict):
                for attrib in value.attribs.values():
                    add(by_subclass, value.name, attrib.code, attrib.default)
    by_kind = {}
    for kind, cls in factory.ENTITY_CLASSES.items():
        attribs = getattr(getattr(cls, "DXFATTRIBS", None), "_attribs", {})
        for attrib in attribs.values():
            add(by_kind, kind, attrib.code, attrib.default)
    for table in (by_subclass, by_kind):
        for known in table.values():
            for code in [c for c, v in known.items() if v is ambiguous]:
                del known[code]
    return by_subclass, by_kind


_DEFAULTS = None


def default_of(kind, part, code):
    global _DEFAULTS
    if _DEFAULTS is None:
        _DEFAULTS = _default_tables()
    by_subclass, by_kind = _DEFAULTS
    found = None
    part = SUBCLASS_DEFINED_AS.get(part, part)
    if part in by_subclass:
        found = by_subclass[part].get(code)
    elif part == "":
        found = by_kind.get(kind, {}).get(code)
    elif not _is_subclass(part):
        return None
    if found is None:
        found = DEFAULT_OF_KIND.get((kind, code), DEFAULT_OF_ANY_KIND.get(code))
    return found


# ------------------------------------------------------------------------- comparison

def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _periodic_close(a, b, period):
    d = (a - b) % period
    return min(d, period - d) <= TOLERANCE * period


def same(a, b, period=None):
    """Values equal as a reader takes them: numbers to a relative 1e-6, angles and
    parameters modulo their period, points of two and three values alike when z is 0,
    texts with \\U+XXXX decoded."""
    a, b = (tuple(v) if isinstance(v, (Vec2, Vec3)) else v for v in (a, b))
    if _number(a) and _number(b):
        if period:
            return _periodic_close(a, b, period)
        return abs(a - b) <= TOLERANCE * max(1.0, abs(a), abs(b))
    if isinstance(a, (tuple, list)) and isinstance(b, (tuple, list)):
        a, b = list(a), list(b)
        if len(a) != len(b):
            a, b = a + [0.0] * (3 - len(a)), b + [0.0] * (3 - len(b))
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, str) and isinstance(b, str):
        return a == b or decoded(a) == decoded(b)
    return type(a) is type(b) and a == b


def period_of(kind, part, code):
    if kind == "ELLIPSE" and part == "AcDbEllipse" and code in (41, 42):
        return 2 * math.pi
    if code in ANGLE_CODES:
        return 360.0
    return None


def _shown(values):
    def one(v):
        if isinstance(v, float):
            return f"{v:.10g}"
        if isinstance(v, tuple):
            return "(" + ",".join(one(x) for x in v) + ")"
        return repr(v) if isinstance(v, str) else str(v)
    if values is None:
        return "none"
    if len(values) == 1:
        return one(values[0])
    return "[" + ", ".join(one(v) for v in values[:4]) + (", ..." if len(values) > 4 else "") + "]"


def group_differences(kind, expected, saved):
    """(part, code, text) for every key whose values differ. A key one side lacks equals the
    other side's single value where that is the default."""
    found = []
    for key in list(expected) + [k for k in saved if k not in expected]:
        part, code = key
        a, b = expected.get(key), saved.get(key)
        period = period_of(kind, part, code)
        if a is None or b is None:
            present = a if b is None else b
            default = default_of(kind, part, code)
            if len(present) == 1 and default is not None and same(present[0], default, period):
                continue
        elif len(a) == len(b) and all(same(x, y, period) for x, y in zip(a, b)):
            continue
        if a is not None and b is not None and max(len(a), len(b)) > 1:
            pairs = list(zip(a, b))
            index = next((i for i, (x, y) in enumerate(pairs) if not same(x, y, period)), len(pairs))
            wrong = sum(not same(x, y, period) for x, y in pairs)
            text = f"#{index} {_shown(a[index:index + 1] or None)} expected, " \
                   f"{_shown(b[index:index + 1] or None)} saved"
            if len(a) != len(b):
                text += f" ({len(a)} values expected, {len(b)} saved)"
            elif wrong > 1:
                text += f" ({wrong} of {len(a)} differ)"
        else:
            text = f"{_shown(a)} expected, {_shown(b)} saved"
        found.append((part, code, text))
    return found


def dangling_pointers(drawing):
    """(handle, kind, code, target) for every pointer group naming a handle the file lacks."""
    found = []
    for handle, record in drawing.records.items():
        for code, value in record.tags:
            if code in POINTER_CODES and value not in ("", "0") and value not in drawing.handles:
                found.append((handle, record.kind, code, value))
    return found


# ------------------------------------------------------------------ the file as written

@dataclass
class RawRecord:
    kind: str
    section: str
    lines: tuple  # its lines as the file has them, line ends left off


@dataclass
class RawFile:
    """A file's lines as written: per handle its record's lines, the header's variables,
    the names of its sections in order, and the line end it uses."""
    records: dict  # handle -> RawRecord (the first record of a handle)
    header: dict  # $NAME -> [values as written, stripped]
    sections: list
    crlf: bool  # every line ends with CR LF
    handles: list  # (handle, section) of every record with a handle, in file order
    unhandled: list  # (kind, lines) of every record of those sections without a handle
    entities: int  # records in ENTITIES sections, with a handle or without


def read_raw(path):
    data = path.read_bytes()
    encoding = dxf_file_info(str(path)).encoding
    lines = data.decode(encoding, errors="surrogateescape").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    crlf = bool(lines) and all(line.endswith("\r") for line in lines)
    lines = [line.rstrip("\r") for line in lines]
    records, header, sections, handles, unhandled, entities = {}, {}, [], [], [], 0
    section, variable, start, kind = None, None, None, None

    def close(end):
        nonlocal entities
        if kind is None or section not in SECTIONS_WITH_RECORDS:
            return
        body = lines[start:end]
        entities += section == "ENTITIES"
        handle_code = 105 if kind == "DIMSTYLE" else 5
        for i in range(2, len(body) - 1, 2):
            if _code(body[i]) == handle_code:
                handle = body[i + 1].strip().upper()
                handles.append((handle, section))
                records.setdefault(handle, RawRecord(kind, section, tuple(body)))
                return
        unhandled.append((kind, tuple(body)))

    i = 0
    while i + 1 < len(lines):
        code, value = _code(lines[i]), lines[i + 1]
        if code == 0:
            close(i)
            kind, start = value.strip(), i
            if kind == "SECTION" and i + 3 < len(lines):
                section = lines[i + 3].strip()
                sections.append(section)
                kind = None
                i += 4
                continue
            if kind in ("ENDSEC", "EOF"):
                section, kind = None, None
                if value.strip() == "EOF":
                    break
        elif section == "HEADER":
            if code == 9:
                variable = value.strip()
                header[variable] = []
            elif variable is not None:
                header[variable].append(value.strip())
        i += 2
    return RawFile(records, header, sections, crlf, handles, unhandled, entities)


def _code(line):
    try:
        return int(line.strip())
    except ValueError:
        return None


def first_difference(expected_lines, saved_lines):
    """The first group (code and value) of a record that differs, as text."""
    for i in range(0, max(len(expected_lines), len(saved_lines)), 2):
        a = tuple(expected_lines[i:i + 2])
        b = tuple(saved_lines[i:i + 2])
        if a != b:
            def shown(group):
                return "end of record" if not group else " / ".join(repr(x[:60]) for x in group)
            return f"group {i // 2 + 1}: {shown(a)} in the file, {shown(b)} in the save"
    return "the same"


def joined_mtext(groups, kind):
    """An MTEXT's groups with its contents as one value under group 1: the pieces (3, 3,
    ..., 1) a writer cuts them into are its own business. Other kinds as they are."""
    if kind != "MTEXT":
        return groups
    key_1, key_3 = ("AcDbMText", 1), ("AcDbMText", 3)
    if key_1 not in groups and ("", 1) in groups:
        key_1, key_3 = ("", 1), ("", 3)
    if key_3 not in groups:
        return groups
    groups = dict(groups)
    groups[key_1] = ["".join(groups.pop(key_3) + groups.get(key_1, []))]
    return groups
