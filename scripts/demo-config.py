#!/usr/bin/env python3
"""Sets keys of the demo data root's config.ini, leaving every other line as
it is. Group and key names match without regard to case, as the program
reads them; a missing group is appended, a missing key goes at the end of
its group.

    demo-config.py <config.ini> GROUP KEY VALUE [GROUP KEY VALUE]...
"""
import os, sys

path, triples = sys.argv[1], sys.argv[2:]
if not triples or len(triples) % 3:
    sys.exit(__doc__)
lines = open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []


def group_of(line):
    s = line.strip()
    return s[1:-1].strip().lower() if s.startswith("[") and s.endswith("]") else None


def set_key(group, key, value):
    start = next((i for i, l in enumerate(lines) if group_of(l) == group.lower()), None)
    if start is None:
        lines.extend(["[%s]" % group, "%s=%s" % (key, value)])
        return
    end = next((i for i in range(start + 1, len(lines)) if group_of(lines[i]) is not None), len(lines))
    for i in range(start + 1, end):
        name = lines[i].split("=", 1)[0].strip()
        if "=" in lines[i] and name.lower() == key.lower():
            lines[i] = "%s=%s" % (name, value)
            return
    # After the group's last non-blank line.
    while end > start + 1 and not lines[end - 1].strip():
        end -= 1
    lines.insert(end, "%s=%s" % (key, value))


for n in range(0, len(triples), 3):
    set_key(*triples[n:n + 3])
with open(path, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
