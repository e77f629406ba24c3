"""Every drawing the built-in host reads, saved as opened and after an edit of every entity
through its automation interface, checked from outside, group by group, with an independent
DXF reader (ezdxf).

Drawings: the files in tests/interop/edit and tests/interop/keep, and those this script writes
with ezdxf (edit_matrix_drawings.py). Edits: none (a plain save), a move, a turn about a point
off the origin, a colour and a layer, each made to every entity of model space and the active
paper space. Each saved file must
- load with ezdxf.readfile, strictly, and pass its audit without an error the original lacks;
- hold every record of the original that has a handle (table, table record, block record,
  BLOCK/ENDBLK, entity, attribute, vertex, SEQEND, object) under that handle, as that kind;
- hold every group of each such record as the original did (edit_expectation.py says what an
  edit changes): numbers to a relative 1e-6, angles modulo 360, ellipse parameters modulo 2π,
  \\U+XXXX decoded, a group at its default value equal to one left out;
- name in every pointer (330, 340-369, 1005) a handle the save holds.
A refusal is accepted only for a kind ezdxf cannot transform either, and the refused entity
must be saved as it was.

A failure names the drawing, the edit, the record (handle and kind), the part of the record
(subclass, {application data}, XDATA application) and the group code, and the values expected
and saved; the whole list of each save is written beside it in WORK_DIR as *.faults.txt.

usage: edit_matrix.py SOURCE_DIR RESAVE_PROGRAM WORK_DIR [NAME ...]
(names limit the run to drawings whose file name contains one of them)
"""

import collections
import pathlib
import subprocess
import sys
import traceback
from dataclasses import dataclass, field

try:
    import ezdxf
except ImportError:
    sys.exit("ezdxf is missing: scripts/setup installs python3-ezdxf")

from dxf_records import POINTER_CODES, comparable, dangling_pointers, group_differences, read_drawing
from edit_expectation import Edit, Expectation, Original, move, rotate
from edit_matrix_drawings import write_generated

EDITS = [
    Edit("plain"),
    move(3.0, 1.0, 0.0),
    rotate(7.5, -3.25, 30.0),
    Edit("color", ("--color", "6"), color=6),
    Edit("layer", ("--layer", "EDITED"), layer="EDITED"),
]

TIMEOUT_SECONDS = 120
LINES_SHOWN = 25


@dataclass
class Findings:
    """What differs between one save and what it must hold."""
    faults: list = field(default_factory=list)  # of the whole save
    lost: list = field(default_factory=list)  # (handle, kind) not in the save under that handle
    retyped: list = field(default_factory=list)  # (handle, kind, kind saved)
    refusals: list = field(default_factory=list)  # (handle, kind, text)
    differences: list = field(default_factory=list)  # (handle, kind, part, code, text)
    pointers_to_lost: int = 0  # groups that named a record the save lost, as the original did
    dangling: list = field(default_factory=list)  # (handle, kind, code, target)

    def __bool__(self):
        return bool(self.faults or self.lost or self.retyped or self.refusals or self.differences
                    or self.dangling)

    def summary(self):
        parts = [f"{len(self.faults)} faults of the file"] if self.faults else []
        if self.lost or self.retyped:
            parts.append(f"{len(self.lost) + len(self.retyped)} records lost")
        if self.refusals:
            parts.append(f"{len(self.refusals)} entities not edited as asked")
        if self.differences:
            records = len({d[0] for d in self.differences})
            parts.append(f"{len(self.differences)} groups differ in {records} records")
        if self.pointers_to_lost:
            parts.append(f"{self.pointers_to_lost} pointers to lost records")
        if self.dangling:
            parts.append(f"{len(self.dangling)} pointers dangle")
        return ", ".join(parts)

    def lines(self, handles_shown=4):
        """One line a fault; the lost records on one line, by kind, with the first
        handles_shown handles of each kind (None: all)."""
        out = list(self.faults)
        if self.lost:
            by_kind = collections.defaultdict(list)
            for handle, kind in self.lost:
                by_kind[kind].append(handle)

            def listed(handles):
                shown = handles[:handles_shown] if handles_shown else handles
                return ", ".join(shown) + (", ..." if len(shown) < len(handles) else "")
            out.append("lost (handle not in the save): " + "; ".join(
                f"{kind} x{len(handles)} ({listed(handles)})"
                for kind, handles in sorted(by_kind.items(), key=lambda item: -len(item[1]))))
        out += [f"{handle} {kind}: saved as {saved}" for handle, kind, saved in self.retyped]
        out += [f"{handle} {kind}: {text}" for handle, kind, text in self.refusals]
        out += [f"{handle} {kind} {part or '-'}/{code}: {text}"
                for handle, kind, part, code, text in self.differences]
        out += [f"{handle} {kind} {code} -> {target}: no such handle in the save"
                for handle, kind, code, target in self.dangling]
        return out


def refusals_of(output):
    """The host's refusals, handle -> why (its lines read "refused HANDLE TYPE: why")."""
    refused = {}
    for line in output.splitlines():
        if line.startswith("refused "):
            refused[line.split()[1].upper()] = line.partition(": ")[2] or line
    return refused


def check_save(original, saved_path, edit, refused):
    """Findings of a save of the original with the edit, where the host refused what
    refused names."""
    found = Findings()
    try:
        saved_doc = ezdxf.readfile(str(saved_path))
    except Exception as error:  # every refusal of the reader is a finding
        found.faults.append(f"ezdxf cannot read the save: {type(error).__name__}: {error}")
        return found
    new_errors = {error.code for error in saved_doc.audit().errors} - original.audit_codes
    if new_errors:
        found.faults.append(f"audit errors the original lacks: {sorted(new_errors)}")
    saved = read_drawing(saved_path)
    found.faults += [f"{handle} {kind}: a second record with handle {handle}" for handle, kind in saved.shared]
    expectation = Expectation(original, edit, refused)
    found.refusals = expectation.faults
    lost = set()
    for handle, record in original.file.records.items():
        out = saved.records.get(handle)
        if out is None:
            found.lost.append((handle, record.kind))
            lost.add(handle)
        elif out.kind != record.kind:
            found.retyped.append((handle, record.kind, out.kind))
            lost.add(handle)
    for handle, record in original.file.records.items():
        if handle in lost:
            continue
        expected = expectation.canonical(handle, expectation.groups[handle])
        got = expectation.canonical(handle, saved.records[handle].groups())
        expected, got = comparable(expected, got)
        if record.kind == "TABLE":
            # a table's count follows its records: a layer change adds one
            expected = {k: v for k, v in expected.items() if k[1] != 70}
            got = {k: v for k, v in got.items() if k[1] != 70}
        for part, code, text in group_differences(record.kind, expected, got):
            # a pointer that follows its renumbered record is counted with that record; one
            # the save drops is a fault of its own
            named = expected.get((part, code), [])
            if code in POINTER_CODES and any(v in lost for v in named) \
                    and len(got.get((part, code), [])) == len(named):
                found.pointers_to_lost += 1
                continue
            found.differences.append((handle, record.kind, part, code, text))
    found.dangling = dangling_pointers(saved)
    return found


def run_host(program, drawing, edit, work):
    saved_path = work / f"{drawing.stem}-{edit.name}.dxf"
    try:
        run = subprocess.run([str(program), str(drawing), str(saved_path), *edit.arguments],
                             capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None, f"the host did not save it within {TIMEOUT_SECONDS} s"
    if run.returncode != 0:
        return None, f"the host did not save it (exit {run.returncode}): {run.stderr.strip()[:300]}"
    return saved_path, run.stdout


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, program, work = (pathlib.Path(a) for a in sys.argv[1:4])
    names = sys.argv[4:]
    work.mkdir(parents=True, exist_ok=True)
    interop = source / "tests" / "interop"
    drawings = sorted((interop / "edit").glob("*.dxf")) + sorted((interop / "keep").glob("*.dxf"))
    drawings += write_generated(work)
    if names:
        drawings = [d for d in drawings if any(n in d.name for n in names)]
    table, failed = [], 0
    for drawing in drawings:
        original = Original(drawing)
        row = [drawing.name]
        for edit in EDITS:
            saved_path, output = run_host(program, drawing, edit, work)
            if saved_path is None:
                found = Findings(faults=[output])
            else:
                try:
                    found = check_save(original, saved_path, edit, refusals_of(output))
                except Exception:  # a fault of the check is a failure too, and the run goes on
                    found = Findings(faults=["the check itself failed:\n" + traceback.format_exc()])
            row.append(found)
            if not found:
                print(f"ok: {drawing.name} {edit.name}")
                continue
            failed += 1
            lines = found.lines()
            listing = work / f"{drawing.stem}-{edit.name}.faults.txt"
            listing.write_text("\n".join(found.lines(handles_shown=None)) + "\n", encoding="utf-8")
            print(f"FAILED: {drawing.name} {edit.name}: {found.summary()}")
            for line in lines[:LINES_SHOWN]:
                print(f"    {line}")
            if len(lines) > LINES_SHOWN:
                print(f"    ... {len(lines) - LINES_SHOWN} more in {listing}")
        table.append(row)
    print_table(table)
    total = len(drawings) * len(EDITS)
    print(f"{total - failed} saves passed, {failed} failed (ezdxf {ezdxf.__version__})")
    if not drawings:
        print("FAILED: no drawing was found")
        return 1
    return 1 if failed else 0


def print_table(table):
    """Per drawing and edit: records lost / groups that differ (entities not edited as asked
    included) / pointers that dangle, or ok."""
    def cell(found):
        if not found:
            return "ok"
        if found.faults and not (found.lost or found.differences or found.refusals):
            return "FILE"
        return f"{len(found.lost) + len(found.retyped)}/{len(found.differences) + len(found.refusals)}" \
               f"/{len(found.dangling)}"
    width = max(len(row[0]) for row in table) if table else 10
    print(f"{'lost/differ/dangle':<{width}} " + " ".join(f"{e.name:>10}" for e in EDITS))
    for row in table:
        print(f"{row[0]:<{width}} " + " ".join(f"{cell(f):>10}" for f in row[1:]))


if __name__ == "__main__":
    sys.exit(main())
