#!/usr/bin/env python3
"""Counts the lines of larder's command line on argot and on the peer library.

A line counts when it holds something besides blanks and a // comment. In the
peer's twin, what it writes by hand only because the library lacks a feature
is left out: the lines from one reading `// stand-in: WHAT` to the next
`// end of stand-in`, both included.

    python3 bench/count_lines.py            # from the top of the source tree
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ARGOT = ["examples/larder/larder.cpp", "examples/larder/larder.hpp"]
PEER = "bench/larder_peer.cpp"


def counted(lines):
    """The lines that hold code, out of an iterable of texts."""
    return sum(1 for line in lines if line.strip() and not line.strip().startswith("//"))


def outside_stand_ins(text):
    """The lines of text outside its stand-in blocks, and the stand-ins' names."""
    kept, names, inside = [], [], False
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("// stand-in:"):
            if inside:
                sys.exit(f"{PEER}: a stand-in opens inside another: {stripped}")
            inside = True
            names.append(stripped[len("// stand-in:"):].strip())
        elif stripped == "// end of stand-in":
            if not inside:
                sys.exit(f"{PEER}: a stand-in ends that never opened")
            inside = False
        elif not inside:
            kept.append(line)
    if inside:
        sys.exit(f"{PEER}: the last stand-in does not end")
    return kept, names


def main():
    argot = sum(counted((ROOT / p).read_text().splitlines()) for p in ARGOT)
    peer_text = (ROOT / PEER).read_text()
    kept, names = outside_stand_ins(peer_text)
    peer = counted(kept)
    print(f"argot (larder.cpp + larder.hpp): {argot}")
    print(f"peer (larder_peer.cpp outside stand-ins): {peer}")
    print(f"peer stand-ins, left out: {counted(peer_text.splitlines()) - peer} lines "
          f"({'; '.join(dict.fromkeys(names)) if names else 'none'})")
    print(f"ratio argot/peer: {argot / peer:.2f}")


if __name__ == "__main__":
    main()
