"""What a save of a drawing read from a file must show of the file as a whole, whatever was
changed: it is written as that file (its release, its handles, its line ends), with at most one
preview section (none in release 12), no MTEXT whose direction says two things, and, where
nothing was added, the same $HANDSEED. Untouched records are copied as they stand, byte for
byte. Each rule gives its faults as lines of text.
"""

import math

from dxf_records import first_difference

R12 = "AC1009"
# Where more than this share of the file's handles is missing, the drawing was not written as
# its file but in the host's own form, renumbered.
RENUMBERED_SHARE = 0.5
SHOWN = 5


def release(original, saved):
    before, after = original.header.get("$ACADVER", ["?"])[0], saved.header.get("$ACADVER", ["?"])[0]
    if before != after:
        return [f"the release changed: $ACADVER {before} in the file, {after} in the save"]
    return []


def written_as_its_file(original, saved):
    """A drawing read from a file written in the host's whole form keeps few of its handles."""
    handles = set(original.records)
    if not handles:
        return []
    kept = handles & set(saved.records)
    if len(handles) - len(kept) > RENUMBERED_SHARE * len(handles):
        return [f"written in the host's own form, not as its file: {len(handles) - len(kept)} of "
                f"{len(handles)} handles of the file are not in the save"]
    return []


def line_ends(original, saved):
    if original.crlf and not saved.crlf:
        return ["the file's CR LF line ends were written as LF"]
    if saved.crlf and not original.crlf:
        return ["the file's LF line ends were written as CR LF"]
    return []


def preview_sections(original, saved):
    count = saved.sections.count("THUMBNAILIMAGE")
    version = saved.header.get("$ACADVER", [""])[0]
    if version == R12 and count:
        return [f"{count} preview sections (THUMBNAILIMAGE) in a release 12 save, which that release has not"]
    if count > 1:
        return [f"{count} preview sections (THUMBNAILIMAGE), one expected"]
    return []


def _seed_below_handles(raw, seed):
    try:
        value = int(seed, 16)
    except ValueError:
        return True
    def number(handle):
        try:
            return int(handle, 16)
        except ValueError:
            return -1
    return any(value <= number(h) for h, _ in raw.handles if h)


def handseed_unchanged(original, saved):
    before, after = original.header.get("$HANDSEED"), saved.header.get("$HANDSEED")
    # A seed at or below a handle the file uses names no free handle: the save raises it above
    # them, once.
    if before and after and _seed_below_handles(original, before[0]) and \
            not _seed_below_handles(original, after[0]):
        return []
    if before != after:
        shown = (lambda v: v[0] if v else "none")
        return [f"$HANDSEED {shown(before)} in the file, {shown(after)} in the save, where nothing was added"]
    return []


def entity_count(original, saved):
    if original.entities != saved.entities:
        return [f"{original.entities} records in the file's ENTITIES, {saved.entities} in the save's"]
    return []


def unhandled_kept(original, saved):
    """Each record the file gives without a handle (but ENDTAB) written as the file has it,
    a handle given to it aside."""
    def without_handle(lines):
        pairs = [tuple(lines[i:i + 2]) for i in range(0, len(lines), 2)]
        return [p for p in pairs if p[0].strip() != "5"]
    candidates = [(kind, without_handle(lines)) for kind, lines in saved.unhandled]
    candidates += [(r.kind, without_handle(r.lines)) for h, r in saved.records.items() if h not in original.records]
    faults, seen = [], {}
    for kind, lines in original.unhandled:
        if kind == "ENDTAB":
            continue
        seen[kind] = seen.get(kind, 0) + 1
        wanted = without_handle(lines)
        if (kind, wanted) in candidates:
            candidates.remove((kind, wanted))
            continue
        same_kind = [c for k, c in candidates if k == kind]
        flat = (lambda pairs: [x for p in pairs for x in p])
        where = first_difference(flat(wanted), flat(same_kind[0])) if same_kind else "not in the save"
        faults.append(f"the {_ordinal(seen[kind])} {kind} without a handle not kept as the file has it: {where}")
    return faults


def _ordinal(n):
    return {1: "1st", 2: "2nd", 3: "3rd"}.get(n, f"{n}th")


def mtext_direction_agrees(saved_drawing):
    """An MTEXT holding both its angle (50) and its direction (11) where they disagree: readers
    take one or the other."""
    faults = []
    for handle, record in saved_drawing.records.items():
        if record.kind != "MTEXT":
            continue
        groups = record.groups()
        part = "AcDbMText" if ("AcDbMText", 10) in groups else ""
        angle, direction = groups.get((part, 50)), groups.get((part, 11))
        if not angle or not direction or not isinstance(angle[0], float):
            continue
        x, y = direction[0][0], direction[0][1]
        if math.hypot(x, y) == 0:
            continue
        towards = math.degrees(math.atan2(y, x))
        d = (angle[0] - towards) % 360.0
        if min(d, 360.0 - d) > 1e-6 * 360:
            faults.append(f"{handle} MTEXT: its angle 50 = {angle[0]:g} and its direction 11 = "
                          f"({x:g},{y:g}) ({towards % 360:g} degrees) disagree")
    return faults


def kept_byte_for_byte(original, saved, skipped=frozenset()):
    """Every record of the file with a handle, except those skipped, written as the file has
    it (line ends aside)."""
    faults, changed = [], []
    for handle, record in original.records.items():
        if handle in skipped or handle not in saved.records:
            continue  # a lost record is reported by the comparison of groups
        out = saved.records[handle]
        if out.lines != record.lines:
            changed.append(f"{handle} {record.kind}: {first_difference(record.lines, out.lines)}")
    if changed:
        faults.append(f"{len(changed)} untouched records not kept byte for byte, e.g. " + "; ".join(changed[:SHOWN]))
    return faults


def whole_file(original, saved, saved_drawing, nothing_added):
    """The rules every save answers to."""
    faults = (release(original, saved) + written_as_its_file(original, saved) + line_ends(original, saved)
              + preview_sections(original, saved) + mtext_direction_agrees(saved_drawing))
    if nothing_added and "TABLES" in original.sections:
        # a file without tables gets the ones it needs, under new handles
        faults += handseed_unchanged(original, saved)
    return faults
