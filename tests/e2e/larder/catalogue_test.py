#!/usr/bin/env python3
"""larder in another language: with a whole catalogue of argot's texts in a
made-up language (LARDER_MESSAGES names its file), no English word of argot's
is left in larder's help, errors and completion answers; a catalogue with a
wrong placeholder is a definition error.

  catalogue_test.py --larder PATH --texts argot/core/detail/texts.hpp --source larder/*.cpp larder/*.hpp

The made-up language turns every word of the built-in texts (the keys and
texts of texts.hpp) by its vowels, a->e->i->o->u->a ("Usage" -> "Esegi"), and
keeps placeholders, flag names and the command words a user types. The English
words argot prints are the words of those texts; the test takes out what
larder says in its own words (the string literals of its source) and checks
that none of argot's words is left.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

VOWELS = "aeiouAEIOU"
TURNED = "eiouaEIOUA"
# The system's reasons, which the system words.
SYSTEM = ["no such file or directory", "No such file or directory"]
# Words a user types, which stay as they are in every language.
NAMES = {"help", "completion", "version", "bash", "zsh", "fish", "powershell", "nushell",
         "elvish", "source", "brew", "prefix", "mkdir", "save", "path", "join", "slurp",
         "eval", "use", "first", "temp", "dir", "user", "autoload", "dirs", "config", "etc",
         "elv", "lib", "local", "share", "bin", "usr", "Linux", "macOS", "rc", "zshrc", "echo",
         "autoload", "compinit", "fpath", "null", "Out", "String", "completions", "brew"}


def texts(path):
    """The keys and built-in texts of ARGOT_TEXTS, in order."""
    source = open(path, encoding="utf-8").read()
    body = source[source.index("#define ARGOT_TEXTS(X)"):source.index("namespace argot::core::detail")]
    body = re.sub(r"/\*.*?\*/", "", body).replace("\\\n", "\n")
    entries = []
    for match in re.finditer(r"X\((\w+),((?:\s*\"(?:[^\"\\]|\\.)*\")+)\s*\)", body):
        parts = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", match.group(2))
        text = "".join(parts).encode().decode("unicode_escape")
        entries.append((match.group(1), text))
    return entries


def turn_word(word):
    turned = word.translate(str.maketrans(VOWELS, TURNED))
    return turned if turned != word else word + "h"


def turn(text):
    """The text in the made-up language: placeholders, flags, names kept."""
    out = []
    for piece in re.split(r"(\{[A-Za-z]+\}|--?[A-Za-z][\w-]*|\$\([^)]*\)|\$[\w.-]+|\w+\.\w+)", text):
        if re.fullmatch(r"\{[A-Za-z]+\}|--?[A-Za-z][\w-]*|\$\([^)]*\)|\$[\w.-]+|\w+\.\w+", piece or "x!"):
            out.append(piece)
            continue
        out.append(re.sub(r"[A-Za-z]+", lambda m: m.group(0) if m.group(0) in NAMES else turn_word(m.group(0)), piece))
    return "".join(out)


def english_words(entries):
    words = set()
    for _, text in entries:
        for word in re.findall(r"(?<![-\w{])[A-Za-z]{3,}(?![\w}])", text):
            if word not in NAMES and word.lower() not in NAMES:
                words.add(word)
    return words


def larder_literals(paths):
    """larder's own texts: every string literal of its sources, longest first."""
    source = "".join(open(path, encoding="utf-8").read() for path in paths)
    literals = set()
    # Adjacent literals are one text, as the compiler reads them.
    for match in re.finditer(r"\"(?:[^\"\\\n]|\\.)*\"(?:\s*\"(?:[^\"\\\n]|\\.)*\")*", source):
        parts = re.findall(r"\"((?:[^\"\\\n]|\\.)*)\"", match.group(0))
        text = "".join(parts).encode().decode("unicode_escape")
        if len(text) < 2:
            continue
        literals.add(text)
        # A use line's first word is the command's name.
        literals.add(text.split(" ")[0])
        # A value and its description.
        literals.update(text.split("\t"))
    literals.update(SYSTEM)
    return [re.compile(r"(?<!\w)" + re.escape(t) + r"(?!\w)")
            for t in sorted(literals, key=len, reverse=True) if t]


def run(larder, words, env):
    result = subprocess.run([larder] + words, env=env, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


# Help of every command, the errors a user meets, the completion answers.
INVOCATIONS = [
    [], ["--help"], ["-h"], ["help"], ["--version"],
    ["help", "install"], ["install", "-h"], ["install", "--help"], ["remove", "--help"],
    ["search", "--help"], ["repo", "--help"], ["repo", "add", "--help"], ["repo", "remove", "--help"],
    ["publish", "--help"], ["config", "--help"], ["config", "get", "--help"],
    ["config", "set", "--help"], ["completion", "--help"], ["completion", "bash", "--help"],
    ["completion", "zsh", "--help"], ["completion", "fish", "--help"],
    ["completion", "powershell", "--help"], ["completion", "nushell", "--help"],
    ["completion", "elvish", "--help"], ["help", "help"], ["help", "versions"],
    ["help", "nosuch"], ["nosuch"], ["instal"], ["install", "--bogus", "a"], ["install", "--jobz", "2", "a"],
    ["install", "-Z", "a"], ["install", "--jobs"], ["install", "--jobs", "many", "a"],
    ["install"], ["install", "--timeout", "5x", "a"], ["search"], ["search", "q", "--limit", "x"],
    ["repo", "add", "r"], ["remove", "a"], ["config", "get", "nokey"], ["config", "set", "k"],
    ["install", "--manifest", "/nonexistent/m.toml", "a"], ["publish"], ["publish", "d", "x"],
    ["--color", "sometimes", "install", "a"], ["install", "a", "-C", "/tmp"],
    ["__complete", ""], ["__complete", "completion", ""], ["__complete", "install", "--"],
    ["__complete", "help", ""],
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--larder", required=True)
    parser.add_argument("--texts", required=True)
    parser.add_argument("--source", required=True, nargs="+")
    args = parser.parse_args()

    entries = texts(args.texts)
    if len(entries) < 150:
        print(f"FAIL: only {len(entries)} texts read from {args.texts}")
        return 1
    english = english_words(entries)
    literals = larder_literals(args.source)
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        catalogue = os.path.join(tmp, "messages.txt")
        with open(catalogue, "w", encoding="utf-8") as f:
            f.write("# argot's texts, turned by their vowels\n")
            for key, text in entries:
                f.write(f"{key} = {turn(text).replace(chr(10), chr(92) + 'n')}\n")
        env = {"PATH": "/usr/bin:/bin", "HOME": tmp, "XDG_CONFIG_HOME": tmp,
               "LARDER_MESSAGES": catalogue}
        seen_turned = False
        for words in INVOCATIONS:
            status, out, err = run(args.larder, words, env)
            # A completion request's standard error is the shells' debug
            # channel, for the program's developer.
            text = out if words[:1] == ["__complete"] else out + err
            if "Esegi:" in text or "Irrur:" in text:
                seen_turned = True
            left = text
            for literal in literals:
                left = literal.sub(" ", left)
            # What the user typed comes back as given ("--jobs many"), whatever the language.
            typed = set(re.findall(r"[A-Za-z]+", " ".join(words)))
            found = sorted({w for w in re.findall(r"(?<![-\w])[A-Za-z]{3,}(?![\w])", left)
                            if w in english and w not in typed})
            if found:
                failures += 1
                print(f"FAIL: larder {' '.join(words)!r} (status {status}) prints argot's English: {found}")
                print("  " + text.replace("\n", "\n  "))
        if not seen_turned:
            failures += 1
            print("FAIL: no invocation printed the made-up language's headings")

        # The same invocations in English hold those words: the check finds them.
        english_env = dict(env)
        del english_env["LARDER_MESSAGES"]
        status, out, err = run(args.larder, ["--help"], english_env)
        if "Usage:" not in out or "Esegi:" in out:
            failures += 1
            print(f"FAIL: larder --help without the catalogue: {out}")

        # A wrong placeholder is a definition error, whatever is asked.
        with open(catalogue, "w", encoding="utf-8") as f:
            f.write("usageHeading = Esegi:\nunknownCommand = enknawn cummend {word}\n")
        for words in (["--help"], ["install", "a"], ["__complete", ""]):
            status, out, err = run(args.larder, words, env)
            expected = ("command definition error in \"larder\": the catalogue's text for "
                        "\"unknownCommand\" leaves out {path}\n")
            if status != 1 or err != expected or out != "":
                failures += 1
                print(f"FAIL: faulty catalogue, larder {' '.join(words)}: status {status}, out {out!r}, err {err!r}")

    if failures:
        print(f"{failures} failed")
        return 1
    print(f"{len(INVOCATIONS)} invocations, {len(entries)} texts, {len(english)} English words: none left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
