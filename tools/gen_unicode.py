#!/usr/bin/env python3
"""Writes argot/core/unicode_data.cpp, the Unicode tables of the text helpers.

Reads UnicodeData.txt and PropList.txt of the Unicode Character Database (on
Debian: the unicode-data package, /usr/share/unicode) and writes three sorted
tables that argot/core/text.cpp searches with binary search:

  printable   code point ranges of the general categories L*, M*, N*, P*, S*
              (the ASCII space is added in code)
  whiteSpace  code point ranges with the White_Space property
  lowercase   runs of the simple lowercase mapping: first, last, stride, delta;
              first, first + stride, ... up to last map to code point + delta
  zeroWidth   code point ranges that take no column on a terminal: the general
              categories Mn, Me and Cf, and the Hangul medial and final jamo
  wide        code point ranges that take two columns: East_Asian_Width W or F
              (EastAsianWidth.txt)

The output depends on the data files alone, so running the script again on the
same data gives the same bytes.

Usage:
  gen_unicode.py            write the file
  gen_unicode.py --check    compare with the file in the tree; exit status 1
                            when they differ, 77 when the data files are absent
"""

import argparse
import os
import re
import sys

SKIP_STATUS = 77
PRINTABLE_CATEGORIES = ("L", "M", "N", "P", "S")
MAX_CODE_POINT = 0x10FFFF


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


ZERO_WIDTH_CATEGORIES = ("Mn", "Me", "Cf")
# Conjoining jamo after the leading consonant join it in one cell.
HANGUL_JOINING = range(0x1160, 0x1200)


def parse_unicode_data(path):
    """Returns (printable code points, {code point: simple lowercase},
    zero-width code points)."""
    printable = set()
    lower = {}
    zero = set(HANGUL_JOINING)
    range_start = None
    for line in read_lines(path):
        if not line.strip():
            continue
        fields = line.split(";")
        cp = int(fields[0], 16)
        name, category = fields[1], fields[2]
        if name.endswith(", First>"):
            range_start = cp
            continue
        if name.endswith(", Last>"):
            if range_start is None:
                raise ValueError("range end without start: " + line)
            first, range_start = range_start, None
        else:
            first = cp
        if category.startswith(PRINTABLE_CATEGORIES):
            printable.update(range(first, cp + 1))
        if category in ZERO_WIDTH_CATEGORIES:
            zero.update(range(first, cp + 1))
        if fields[13]:
            # Ranges never carry case mappings; a single character does.
            lower[cp] = int(fields[13], 16)
    return printable, lower, zero


def parse_property(path, values):
    """Code points of a "span ; value" file (PropList, EastAsianWidth) with one of values."""
    points = set()
    for line in read_lines(path):
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        span, prop = (part.strip() for part in data.split(";"))
        if prop not in values:
            continue
        lo, _, hi = span.partition("..")
        points.update(range(int(lo, 16), int(hi or lo, 16) + 1))
    return points


def to_ranges(points):
    ranges = []
    for cp in sorted(points):
        if ranges and ranges[-1][1] + 1 == cp:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def to_runs(mapping):
    """Groups the mapping into runs of equal delta and constant stride (1 or 2).

    Because mapped code points are taken in order and a run only grows by its
    next code point, runs never overlap and a code point skipped by a stride-2
    run has no mapping of its own.
    """
    runs = []  # [first, last, stride, delta]
    for cp in sorted(mapping):
        delta = mapping[cp] - cp
        if runs:
            run = runs[-1]
            gap = cp - run[1]
            if run[3] == delta:
                if run[0] == run[1] and gap in (1, 2):
                    run[1], run[2] = cp, gap
                    continue
                if gap == run[2]:
                    run[1] = cp
                    continue
        runs.append([cp, cp, 1, delta])
    return runs


def unicode_version(data_dir):
    patterns = (
        ("ReadMe.txt", r"for Version (\d+\.\d+\.\d+) of the Unicode Standard"),
        ("PropList.txt", r"PropList-(\d+\.\d+\.\d+)\.txt"),
    )
    for name, pattern in patterns:
        path = os.path.join(data_dir, name)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                match = re.search(pattern, f.read())
            if match:
                return match.group(1)
    return "unknown"


def format_rows(items, per_line):
    lines = []
    for i in range(0, len(items), per_line):
        lines.append("    " + " ".join(items[i:i + per_line]))
    return "\n".join(lines)


def hex_cp(cp):
    return "0x%05x" % cp


def render(version, printable, white_space, runs, zero, wide):
    out = []
    out.append("// Generated by tools/gen_unicode.py from the Unicode Character Database,")
    out.append("// version %s (UnicodeData.txt, PropList.txt, EastAsianWidth.txt). Do" % version)
    out.append("// not edit: change the script and run `python3 tools/gen_unicode.py` from")
    out.append("// the repository root.")
    out.append("#include <argot/core/detail/unicode_data.hpp>")
    out.append("")
    out.append("// clang-format off")
    out.append("namespace argot::core::detail {")
    out.append("namespace {")
    out.append("")
    tables = (
        ("kPrintable", "CodeRange", "General categories L, M, N, P and S.",
         ["{%s, %s}," % (hex_cp(lo), hex_cp(hi)) for lo, hi in printable], 4),
        ("kWhiteSpace", "CodeRange", "The White_Space property.",
         ["{%s, %s}," % (hex_cp(lo), hex_cp(hi)) for lo, hi in white_space], 4),
        ("kLowercase", "LowercaseRun", "Simple lowercase mapping: {first, last, stride, delta}.",
         ["{%s, %s, %d, %d}," % (hex_cp(a), hex_cp(b), s, d) for a, b, s, d in runs], 2),
        ("kZeroWidth", "CodeRange", "General categories Mn, Me and Cf, and the Hangul joining jamo.",
         ["{%s, %s}," % (hex_cp(lo), hex_cp(hi)) for lo, hi in zero], 4),
        ("kWide", "CodeRange", "East_Asian_Width W and F.",
         ["{%s, %s}," % (hex_cp(lo), hex_cp(hi)) for lo, hi in wide], 4),
    )
    for name, type_name, comment, items, per_line in tables:
        out.append("// %s %d entries." % (comment, len(items)))
        out.append("constexpr %s %s[] = {" % (type_name, name))
        out.append(format_rows(items, per_line))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("std::span<const CodeRange> printableRanges() { return kPrintable; }")
    out.append("std::span<const CodeRange> whiteSpaceRanges() { return kWhiteSpace; }")
    out.append("std::span<const LowercaseRun> lowercaseRuns() { return kLowercase; }")
    out.append("std::span<const CodeRange> zeroWidthRanges() { return kZeroWidth; }")
    out.append("std::span<const CodeRange> wideRanges() { return kWide; }")
    out.append("")
    out.append("}  // namespace argot::core::detail")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def generate(data_dir):
    printable, lower, zero = parse_unicode_data(os.path.join(data_dir, "UnicodeData.txt"))
    white_space = parse_property(os.path.join(data_dir, "PropList.txt"), ("White_Space",))
    wide = parse_property(os.path.join(data_dir, "EastAsianWidth.txt"), ("W", "F"))  # wide, full-width
    for cp in list(printable) + list(white_space):
        if not 0 <= cp <= MAX_CODE_POINT:
            raise ValueError("code point out of range: %x" % cp)
    return render(unicode_version(data_dir), to_ranges(printable),
                  to_ranges(white_space), to_runs(lower), to_ranges(zero), to_ranges(wide))


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the file in the tree instead of writing it")
    parser.add_argument("--data-dir", default="/usr/share/unicode",
                        help="directory of UnicodeData.txt and PropList.txt")
    parser.add_argument("--output", default=os.path.join(repo, "argot", "core", "unicode_data.cpp"))
    args = parser.parse_args()

    missing = [name for name in ("UnicodeData.txt", "PropList.txt", "EastAsianWidth.txt")
               if not os.path.isfile(os.path.join(args.data_dir, name))]
    if missing:
        print("gen_unicode.py: %s not found in %s; install the unicode-data package"
              % (" and ".join(missing), args.data_dir), file=sys.stderr)
        if args.check:
            print("gen_unicode.py: check skipped", file=sys.stderr)
            return SKIP_STATUS
        return 2

    text = generate(args.data_dir)
    if args.check:
        try:
            with open(args.output, encoding="utf-8", newline="") as f:
                current = f.read()
        except OSError as e:
            print("gen_unicode.py: cannot read %s: %s" % (args.output, e), file=sys.stderr)
            return 1
        if current != text:
            print("gen_unicode.py: %s is out of date; run python3 tools/gen_unicode.py"
                  % args.output, file=sys.stderr)
            return 1
        print("gen_unicode.py: %s is up to date" % args.output)
        return 0
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
