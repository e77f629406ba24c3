"""Every drawing the built-in host reads, saved as opened and after an edit of every entity
through its automation interface, checked from outside, group by group, with an independent
DXF reader (ezdxf).

Drawings: the files in tests/interop/edit, tests/interop/keep and tests/interop/keep2, and
those this script writes with ezdxf (edit_matrix_drawings.py). Edits: none (a plain save), the
plain save saved once more ("resaved"), a move, a turn about a point off the origin, a colour
and a layer, each made to every entity of model space and the active paper space; and, for
some drawings, the changes a tool makes to a few entities (tool_edits.py: new contents,
height, justification, rotation of a text, erasure, a line or layer added). Each saved file
must
- load with ezdxf.readfile, strictly, and pass its audit without an error the original lacks;
- hold every record of the original that has a handle (table, table record, block record,
  BLOCK/ENDBLK, entity, attribute, vertex, SEQEND, object) under that handle, as that kind;
- hold every group of each such record as the original did (edit_expectation.py says what an
  edit changes): numbers to a relative 1e-6, angles modulo 360, ellipse parameters modulo 2π,
  \\U+XXXX decoded, a group at its default value equal to one left out;
- name in every pointer (330, 340-369, 1005) a handle the save holds;
- be written as its file (save_rules.py): its release, its line ends, every record the change
  leaves alone byte for byte, at most one preview section (none in release 12), no MTEXT
  whose angle and direction disagree, $HANDSEED unchanged where nothing was added;
- after a tool's change of a text, read back with the contents the change made, by ezdxf and
  by the host (which saves its save once more);
- hold a new line or layer once, in the file's form, under a handle above the file's.
A refusal is accepted only for a kind ezdxf cannot transform either, and the refused entity
must be saved as it was.

A failure names the drawing, the edit, the record (handle and kind), the part of the record
(subclass, {application data}, XDATA application) and the group code, and the values expected
and saved; the whole list of each save is written beside it in WORK_DIR as *.faults.txt.

usage: edit_matrix.py SOURCE_DIR RESAVE_PROGRAM WORK_DIR [NAME ...]
(names limit the run to drawings whose file name contains one of them, or to the saves whose
"DRAWING:EDIT" contains one: "a7_erase_links:erase-note", ":resaved", "two-layouts")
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

import save_rules
import tool_edits
from dxf_records import POINTER_CODES, comparable, dangling_pointers, group_differences, read_drawing, read_raw
from edit_expectation import Edit, Expectation, Original, changed_texts, move, rotate
from edit_matrix_drawings import write_generated

EDITS = [
    Edit("plain"),
    Edit("resaved", again=True),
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


def check_save(original, saved_path, edit, refused, file_rules=True):
    """Findings of a save of the original with the edit, where the host refused what
    refused names. file_rules: hold the save to the rules of a file written as its original
    (save_rules.py), which a writer of the whole file such as ezdxf does not keep."""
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
    lost = set(expectation.erased)
    for handle, record in original.file.records.items():
        out = saved.records.get(handle)
        if handle in expectation.erased:
            if out is not None:
                found.faults.append(f"{handle} {record.kind}: erased, but still in the save")
        elif out is None:
            found.lost.append((handle, record.kind))
            lost.add(handle)
        elif out.kind != record.kind:
            found.retyped.append((handle, record.kind, out.kind))
            lost.add(handle)
    # an owner the file names but lacks (a file without tables) may be the one the save made
    reowned = {handle for handle, record in original.file.records.items()
               if handle not in lost and any(v not in original.file.handles for v in record.groups().get(("", 330), []))
               and all(v in saved.handles for v in saved.records[handle].groups().get(("", 330), []))}
    for handle, record in original.file.records.items():
        if handle in lost:
            continue
        expected = expectation.canonical(handle, expectation.groups[handle])
        got = expectation.canonical(handle, saved.records[handle].groups())
        expected, got = comparable(expected, got)
        free = expectation.unchecked.get(handle, set()) | ({("", 330)} if handle in reowned else set())
        if record.kind == "TABLE":
            # a table's count follows its records: a layer change adds one
            free = free | {k for k in list(expected) + list(got) if k[1] == 70}
        expected = {k: v for k, v in expected.items() if k not in free}
        got = {k: v for k, v in got.items() if k not in free}
        for part, code, text in group_differences(record.kind, expected, got):
            # a pointer that follows its renumbered record is counted with that record; one
            # the save drops is a fault of its own
            named = expected.get((part, code), [])
            if code in POINTER_CODES and any(v in lost for v in named) \
                    and len(got.get((part, code), [])) == len(named):
                found.pointers_to_lost += 1
                continue
            found.differences.append((handle, record.kind, part, code, text))
    # A pointer the file itself leaves dangling may dangle in the save: it keeps what the file said.
    dangling_before = {(h, code, target) for h, _, code, target in dangling_pointers(original.file)}
    found.dangling = [d for d in dangling_pointers(saved) if (d[0], d[2], d[3]) not in dangling_before]
    found.faults += tool_edits.contents_read_back(expectation, saved_doc)
    if file_rules:
        saved_raw = read_raw(saved_path)
        found.faults += save_rules.whole_file(original.raw, saved_raw, saved, nothing_added=not edit.adds)
        skipped = expectation.touched | reowned
        if edit.adds:
            skipped |= {h for h, r in original.raw.records.items() if r.kind == "TABLE"}
        found.faults += save_rules.kept_byte_for_byte(original.raw, saved_raw, skipped)
        if not (edit.adds or edit.erased):
            found.faults += save_rules.entity_count(original.raw, saved_raw)
        if not (edit.changes_every_entity or edit.texts or edit.erased):
            found.faults += save_rules.unhandled_kept(original.raw, saved_raw)
        found.faults += tool_edits.added_records(edit, original, saved_raw, saved_doc)
    return found


def run_host(program, drawing, saved_path, arguments):
    """Saves the drawing with the arguments: (the save, the program's output), or (None, why not)."""
    try:
        run = subprocess.run([str(program), str(drawing), str(saved_path), *arguments], capture_output=True,
                             encoding="utf-8", errors="replace", timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return None, f"the host did not save it within {TIMEOUT_SECONDS} s"
    if run.returncode < 0:
        return None, f"the host crashed (signal {-run.returncode}): {run.stderr.strip()[:300]}"
    if run.returncode != 0:
        return None, f"the host did not save it (exit {run.returncode}): {run.stderr.strip()[:300]}"
    return saved_path, run.stdout


def save_and_check(program, original, edit, work):
    """The findings of the drawing saved with the edit (and saved again where the edit says
    so, or where a tool changed texts: the host then reads its own save back)."""
    drawing = original.path
    saved_path = work / f"{drawing.stem}-{edit.name}.dxf"
    shown = changed_texts(original, edit)
    first = work / f"{drawing.stem}-{edit.name}-first.dxf" if edit.again else saved_path
    arguments = [*edit.arguments] + [a for handle in shown for a in ("--show", handle)]
    first, output = run_host(program, drawing, first, arguments)
    if first is None:
        return Findings(faults=[output])
    refused = refusals_of(output)
    if edit.again:
        saved_path, again_output = run_host(program, first, saved_path, [])
        if saved_path is None:
            return Findings(faults=[f"the save saved again: {again_output}"])
    found = check_save(original, saved_path, edit, refused)
    if shown:
        again, read = run_host(program, saved_path, work / f"{drawing.stem}-{edit.name}-again.dxf",
                               [a for handle in shown for a in ("--show", handle)])
        if again is None:
            found.faults.append(f"the host cannot open its save again: {read}")
        else:
            held = tool_edits.shown_contents(output)
            found.faults += tool_edits.host_reads_back(shown, held, tool_edits.shown_contents(read))
            first_raw, again_raw = read_raw(saved_path), read_raw(again)
            found.faults += [f"the save saved again (its file: the first save): {fault}" for fault in
                             save_rules.preview_sections(first_raw, again_raw)
                             + save_rules.handseed_unchanged(first_raw, again_raw)]
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, program, work = (pathlib.Path(a) for a in sys.argv[1:4])
    names = [a for a in sys.argv[4:] if not a.startswith("--share=")]
    # --share=K/N: the K-th of N runs that each take every N-th drawing, side by side
    share = next((a[len("--share="):] for a in sys.argv[4:] if a.startswith("--share=")), "0/1")
    share_index, share_count = (int(v) for v in share.split("/"))
    work.mkdir(parents=True, exist_ok=True)
    interop = source / "tests" / "interop"
    drawings = sorted((interop / "edit").glob("*.dxf")) + sorted((interop / "keep").glob("*.dxf"))
    drawings += sorted((interop / "keep2").glob("*.dxf"))
    drawings += write_generated(work)
    drawings = [d for i, d in enumerate(drawings) if i % share_count == share_index]
    plan = [(drawing, edit) for drawing in drawings
            for edit in EDITS + tool_edits.TOOL_EDITS.get(drawing.name, [])
            if drawing.name not in tool_edits.PLAIN_SAVES_ONLY or not (edit.changes_every_entity or edit.texts)]
    for name, why in tool_edits.PLAIN_SAVES_ONLY.items():
        print(f"note: {name} is saved plainly only: {why}")
    if names:
        plan = [(d, e) for d, e in plan if any(n in d.name or n in f"{d.stem}:{e.name}" for n in names)]
    table, tools, failed, originals = {}, [], 0, {}
    for drawing, edit in plan:
        if drawing not in originals:
            originals[drawing] = Original(drawing)
        try:
            found = save_and_check(program, originals[drawing], edit, work)
        except Exception:  # a fault of the check is a failure too, and the run goes on
            found = Findings(faults=["the check itself failed:\n" + traceback.format_exc()])
        if edit in EDITS:
            table.setdefault(drawing.name, {})[edit.name] = found
        else:
            tools.append((f"{drawing.stem}:{edit.name}", found))
        if not found:
            print(f"ok: {drawing.stem}:{edit.name}")
            continue
        failed += 1
        lines = found.lines()
        listing = work / f"{drawing.stem}-{edit.name}.faults.txt"
        listing.write_text("\n".join(found.lines(handles_shown=None)) + "\n", encoding="utf-8")
        print(f"FAILED: {drawing.stem}:{edit.name}: {found.summary()}")
        for line in lines[:LINES_SHOWN]:
            print(f"    {line}")
        if len(lines) > LINES_SHOWN:
            print(f"    ... {len(lines) - LINES_SHOWN} more in {listing}")
    print_table(table, tools)
    print(f"{len(plan) - failed} saves passed, {failed} failed (ezdxf {ezdxf.__version__})")
    if not plan:
        print("FAILED: no drawing was found")
        return 1
    return 1 if failed else 0


def _cell(found):
    if not found:
        return "ok"
    if found.faults and not (found.lost or found.differences or found.refusals):
        return "FILE"
    return f"{len(found.lost) + len(found.retyped)}/{len(found.differences) + len(found.refusals)}" \
           f"/{len(found.dangling)}" + ("+F" if found.faults else "")


def print_table(table, tools):
    """Per drawing and edit: records lost / groups that differ (entities not edited as asked
    included) / pointers that dangle (+F: and faults of the file), FILE for faults of the file
    alone, or ok; then each tool's change."""
    width = max((len(name) for name in list(table) + [n for n, _ in tools]), default=10)
    print(f"{'lost/differ/dangle':<{width}} " + " ".join(f"{e.name:>10}" for e in EDITS))
    for name, row in table.items():
        print(f"{name:<{width}} " + " ".join(f"{_cell(row[e.name]) if e.name in row else '-':>10}" for e in EDITS))
    for name, found in tools:
        print(f"{name:<{width}} {_cell(found):>10}")


if __name__ == "__main__":
    sys.exit(main())
