"""Saves every drawing the tests and samples hold with the built-in host and reads each saved
file with an independent DXF reader (ezdxf), strictly: no recovery mode.

For each drawing, two saves: as opened, and after every entity of model and paper space was
recoloured and moved through the automation interface (entities the host changed are written
from its own form, the others as they were read). Each saved file must
- load with ezdxf.readfile,
- pass ezdxf's audit without an error the original drawing does not have itself (a block that
  holds itself stays so),
- hold the same entities per layout (by kind), the same texts per layout and the same block
  names as ezdxf reads from the original (when ezdxf can read that at all).

usage: independent_reader_check.py SOURCE_DIR RESAVE_PROGRAM WORK_DIR [NAME ...]
(names limit the run to drawings of those file names)
"""

import collections
import pathlib
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    sys.exit("ezdxf is missing: scripts/setup installs python3-ezdxf")

# Drawings whose saved file fails this check only because of a fault that is being fixed
# elsewhere at the same time. Each entry is a file name and the fault; remove the entry when
# the fix lands (the check fails while a listed drawing passes, so that none stays here
# unnoticed).
EXPECTED_TO_FAIL: dict[str, str] = {}

# Drawings ezdxf reads otherwise than the host, which keeps what the file says: their saves are
# read and audited, not compared with ezdxf's reading of the original.
MISREAD_BY_THE_READER = {
    "a18_entities_twice.dxf": "ezdxf reads only the last of its two ENTITIES sections",
}

# Drawings the host rightly refuses to open, with the reason.
REFUSED_BY_THE_HOST = {
    "attribute-empty-tag.dxf": "an attribute definition without a tag",
}

SAVE_TIMEOUT_SECONDS = 120


def drawings(source):
    found = sorted(source.glob("samples/*.dxf"))
    found += sorted(source.glob("tests/**/*.dxf"))
    found += sorted(source.glob("fuzz/corpus/dxf_round_trip/*.dxf"))
    return found


def strict_refusal(path):
    """Why ezdxf refuses to read the file strictly, or None."""
    try:
        ezdxf.readfile(str(path))
    except Exception as error:
        return f"{type(error).__name__}: {error}"
    return None


def read_original(path):
    """ezdxf's reading of a drawing as the test holds it: strict if it can, else with its
    recovery (the original is only the measure here, not what is checked); None when ezdxf
    cannot read it at all (the saved files are then checked without a measure)."""
    try:
        return ezdxf.readfile(str(path))
    except Exception:
        pass
    try:
        doc, _ = recover.readfile(str(path))
        return doc
    except Exception:
        return None


def decoded(text):
    """A text with its \\U+XXXX and Korean \\M+3XXXX escapes decoded, as readers show it: a
    save writes the same characters in the drawing's code page where it holds them."""
    text = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return re.sub(r"\\M\+3([0-9A-Fa-f]{4})",
                  lambda m: bytes.fromhex(m.group(1)).decode("cp949", errors="replace"), text)


def texts_of(entity):
    kind = entity.dxftype()
    if kind in ("TEXT", "ATTRIB", "ATTDEF"):
        return [decoded(entity.dxf.text)]
    if kind == "MTEXT":
        return [decoded(entity.text)]
    if kind == "INSERT":
        return [decoded(attrib.dxf.text) for attrib in entity.attribs]
    return []


def content_of(doc):
    """What the comparison looks at: per layout the kinds of its entities and its texts, and
    the names of the blocks that are not layouts. Anonymous blocks ("*D12", "*U3") are left
    out: CAD programs number them anew, and a changed dimension gets a new one."""
    layouts = {}
    for layout in doc.layouts:
        kinds = collections.Counter(entity.dxftype() for entity in layout)
        texts = sorted(text for entity in layout for text in texts_of(entity))
        layouts[layout.name] = (kinds, texts)
    blocks = sorted(block.name for block in doc.blocks
                    if not block.is_any_layout and not block.name.startswith("*"))
    return layouts, blocks


def audit_errors(doc):
    auditor = doc.audit()
    return collections.Counter(error.code for error in auditor.errors), auditor


def differences(original, saved):
    found = []
    original_layouts, original_blocks = content_of(original)
    saved_layouts, saved_blocks = content_of(saved)
    if sorted(original_layouts) != sorted(saved_layouts):
        found.append(f"layouts {sorted(original_layouts)} became {sorted(saved_layouts)}")
    for name in sorted(set(original_layouts) & set(saved_layouts)):
        (kinds_a, texts_a), (kinds_b, texts_b) = original_layouts[name], saved_layouts[name]
        if kinds_a != kinds_b:
            found.append(f"layout {name!r}: entities {dict(kinds_a)} became {dict(kinds_b)}")
        if texts_a != texts_b:
            lost = list((collections.Counter(texts_a) - collections.Counter(texts_b)).elements())
            new = list((collections.Counter(texts_b) - collections.Counter(texts_a)).elements())
            found.append(f"layout {name!r}: texts lost {lost[:5]}, texts new {new[:5]}")
    if original_blocks != saved_blocks:
        lost = sorted(set(original_blocks) - set(saved_blocks))
        new = sorted(set(saved_blocks) - set(original_blocks))
        found.append(f"blocks lost {lost[:8]}, blocks new {new[:8]}")
    return found


def check_save(program, drawing, saved_path, edit, original, original_errors):
    """The faults of one save, as lines of text; empty when it passes."""
    command = [str(program), str(drawing), str(saved_path)] + (["--edit"] if edit else [])
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=SAVE_TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return [f"the host did not save it within {SAVE_TIMEOUT_SECONDS} s"]
    if run.returncode == 2:
        return ["the host refused it: " + run.stderr.strip()]
    if run.returncode != 0:
        return [f"the host failed to save it (status {run.returncode}): " + run.stderr.strip()[-2000:]]
    try:
        saved = ezdxf.readfile(str(saved_path))
    except Exception as error:  # every refusal of the reader is a finding...
        refusal = f"{type(error).__name__}: {error}"
        # ...but that of a file it refuses as it stood: the save keeps what the file said
        if original is None and refusal == strict_refusal(drawing):
            print(f"    note on {saved_path.name}: refused as ezdxf refuses the file itself ({refusal})")
            return []
        return [f"ezdxf refuses the saved file: {refusal}"]
    faults = []
    errors, auditor = audit_errors(saved)
    for code, count in sorted(errors.items()):
        if count > original_errors.get(code, 0):
            messages = [e.message for e in auditor.errors if e.code == code][:3]
            faults.append(f"audit error {code} x{count}: {messages}")
    for fix in auditor.fixes[:3]:
        # What ezdxf repaired quietly is shown, not counted: it may be the drawing's own.
        print(f"    note on {saved_path.name}: the audit fixed {fix.code}: {fix.message}")
    if original is not None and drawing.name not in MISREAD_BY_THE_READER:
        faults += differences(original, saved)
    return faults


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    source, program, work = (pathlib.Path(a) for a in sys.argv[1:4])
    only = set(sys.argv[4:])
    if work.exists():
        shutil.rmtree(work)
    work.mkdir(parents=True)

    failed, unexpected_passes, checked = [], [], 0
    for drawing in drawings(source):
        if only and drawing.name not in only:
            continue
        if drawing.name in REFUSED_BY_THE_HOST:
            run = subprocess.run([str(program), str(drawing), str(work / "refused.dxf")],
                                 capture_output=True, text=True, timeout=SAVE_TIMEOUT_SECONDS)
            if run.returncode != 2:
                failed.append(f"{drawing.name}: the host should refuse it "
                              f"({REFUSED_BY_THE_HOST[drawing.name]}) but did not")
            else:
                print(f"refused as it should be: {drawing.name}: {run.stderr.strip()}")
            continue
        original = read_original(drawing)
        if original is None:
            print(f"ezdxf cannot read {drawing.name} itself: its saves are only read and audited")
            original_errors = collections.Counter()
        else:
            original_errors, _ = audit_errors(original)
        faults = []
        for edit in (False, True):
            saved_path = work / (drawing.stem + ("-edited" if edit else "-saved") + ".dxf")
            for fault in check_save(program, drawing, saved_path, edit, original, original_errors):
                faults.append(("after an edit: " if edit else "as opened: ") + fault)
        checked += 1
        relative = drawing.relative_to(source)
        if drawing.name in EXPECTED_TO_FAIL:
            if faults:
                print(f"expected to fail ({EXPECTED_TO_FAIL[drawing.name]}): {relative}")
                for fault in faults:
                    print(f"    {fault}")
            else:
                unexpected_passes.append(str(relative))
            continue
        if faults:
            failed.append(f"{relative}:\n    " + "\n    ".join(faults))
        else:
            print(f"ok: {relative}")

    print(f"{checked} drawings saved twice each and read back with ezdxf {ezdxf.__version__}")
    for line in failed:
        print("FAILED " + line)
    for name in unexpected_passes:
        print(f"PASSES NOW, remove it from EXPECTED_TO_FAIL: {name}")
    if checked == 0:
        print("FAILED: no drawing was found")
        return 1
    return 1 if failed or unexpected_passes else 0


if __name__ == "__main__":
    sys.exit(main())
