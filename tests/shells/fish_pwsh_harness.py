"""Shared pieces of the fish and PowerShell completion tests.

Every shell starts from an empty environment with a throw-away HOME and private XDG folders (so
that no configuration, and no completion script of a kelvane-cli installed system-wide, takes
part), in a working directory with known files, and finds the programs under test through a
private bin directory.
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPTS = os.path.join(SOURCE_ROOT, "argot", "completion", "scripts")
STUB = os.path.join(HERE, "fish_pwsh_stub.sh")

# The files that file-name completion offers in the working directory of every test.
WORK_FILES = ["file1.txt", "notes.md", "zfile.txt"]
WORK_DIRS = ["dir", "zdir"]
ODD_FILE = "a b'c\\d\u00e9.yaml"
ODD_DIR = "sub dir"

# The test program, when the fast scripts are under test (each test's --fast): its own scripts
# are then the fast ones, and the stub converts its canned answers with it.
FAST_CONVERTER = None


class Sandbox:
    """A temporary HOME, bin directory, working directory and stub answer directory."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="argot-shell-")
        self.home = self._dir("home")
        self.xdg = {name: self._dir(f"xdg/{folder}") for name, folder in
                    [("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                     ("XDG_DATA_DIRS", "share")]}
        self.bin = self._dir("bin")
        self.cwd = self._dir("cwd")
        self.stub_dir = self._dir("stub")
        self.answers = self._dir("stub/answers")
        self.log = os.path.join(self.root, "requests.log")
        self.debug = os.path.join(self.root, "debug.log")
        for name in WORK_FILES:
            open(os.path.join(self.cwd, name), "w").close()
        for name in WORK_DIRS:
            os.mkdir(os.path.join(self.cwd, name))
        # Names that need quoting, one level down (the listings of the working directory stay short).
        open(os.path.join(self.cwd, "dir", ODD_FILE), "w").close()
        os.mkdir(os.path.join(self.cwd, "dir", ODD_DIR))

    def _dir(self, rel):
        path = os.path.join(self.root, rel)
        os.makedirs(path, exist_ok=True)
        return path

    def install(self, name, target):
        """Makes `target` callable as `name` through the sandbox's PATH."""
        link = os.path.join(self.bin, name)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(os.path.abspath(target), link)

    def install_stub(self, name="argot-stub"):
        self.install(name, STUB)

    def answer(self, key, text):
        """The stub prints `text` byte for byte for a request whose first word is `key`."""
        with open(os.path.join(self.answers, key), "w", encoding="utf-8", newline="") as f:
            f.write(text)

    def env(self, extra=None):
        env = {
            "HOME": self.home,
            "PATH": self.bin + ":/usr/bin:/bin",
            "LANG": "C.UTF-8",
            "TERM": "xterm-256color",
            "STUB_SCRIPTS": SCRIPTS,
            "STUB_DIR": self.stub_dir,
            "STUB_LOG": self.log,
            "BASH_COMP_DEBUG_FILE": self.debug,
        }
        env.update(self.xdg)
        if FAST_CONVERTER:
            env.update({"STUB_FAST": "1", "STUB_CONVERT": os.path.abspath(FAST_CONVERTER),
                        "ARGOT_TESTPROG_FAST": "1"})
        if extra:
            env.update(extra)
        return env

    def read_log(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as f:
            return f.read().splitlines()

    def read_debug(self):
        if not os.path.exists(self.debug):
            return ""
        with open(self.debug, encoding="utf-8", errors="replace") as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def install_larder_plugins(box, larder):
    """Puts beside larder on the sandbox's PATH its plugin larder-hello (built beside it) and
    larder-stall, which waits, stopped, for a SIGCONT that never comes."""
    box.install("larder-hello", os.path.join(os.path.dirname(os.path.abspath(larder)), "larder-hello"))
    stall = os.path.join(box.bin, "larder-stall")
    with open(stall, "w") as f:
        f.write("#!/bin/sh\nkill -STOP $$\n")
    os.chmod(stall, 0o755)


def run(argv, sandbox, extra_env=None, stdin=None, timeout=120):
    """Runs argv with only the sandbox environment; returns (status, stdout, stderr)."""
    proc = subprocess.run(argv, cwd=sandbox.cwd, env=sandbox.env(extra_env), input=stdin,
                          capture_output=True, text=True, encoding="utf-8", timeout=timeout)
    return proc.returncode, proc.stdout, proc.stderr


def split_marked(text, marker):
    """Splits output into sections that begin with a line `marker NAME`; returns {NAME: [lines]}."""
    sections = {}
    current = None
    for line in text.split("\n"):
        if line.startswith(marker):
            current = line[len(marker):]
            sections[current] = []
        elif current is not None:
            sections[current].append(line)
    for name, lines in sections.items():
        while lines and lines[-1] == "":
            lines.pop()
    return sections


class Report:
    """Collects failures; prints a diff-like report for each and a summary."""

    def __init__(self, title):
        self.title = title
        self.count = 0
        self.failures = []

    def check(self, name, got, want):
        self.count += 1
        if got != want:
            self.failures.append((name, got, want))

    def check_cases(self, got, cases):
        """Checks each (line, want) of a table against the sections split_marked() found;
        RECORD=1 in the environment prints each case with what it gives now."""
        for line, want in cases:
            if os.environ.get("RECORD"):
                print(f"    ({line!r}, {got.get(line)!r}),")
            self.check(repr(line), got.get(line), want)

    def finish(self):
        for name, got, want in self.failures:
            print(f"FAIL {self.title}: {name}", file=sys.stderr)
            print(f"  want: {want!r}", file=sys.stderr)
            print(f"  got:  {got!r}", file=sys.stderr)
        print(f"{self.title}: {self.count - len(self.failures)}/{self.count} checks passed")
        return 1 if self.failures else 0


def fish_quote(text):
    """Single-quotes text for fish."""
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def pwsh_quote(text):
    """Single-quotes text for PowerShell."""
    return "'" + text.replace("'", "''") + "'"


# How long a screen test waits for an expected screen before it gives up: generous, since a
# shell on a machine whose every core is busy may take seconds; a passing case never waits it out.
DEADLINE = 60.0


class Tmux:
    """One shell in a private tmux server, driven by key presses and read back from the screen."""

    def __init__(self, name, command, sandbox, width=100, height=20):
        import shlex
        self.socket = f"argot-{name}-{os.getpid()}"
        self.sandbox = sandbox
        env = " ".join(shlex.quote(f"{k}={v}") for k, v in sandbox.env().items())
        shell = f"cd {shlex.quote(sandbox.cwd)} && exec env -i {env} {command}"
        self._tmux("-f", "/dev/null", "new-session", "-d", "-x", str(width), "-y", str(height), shell)

    def _tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), capture_output=True, text=True,
                              encoding="utf-8", timeout=30)

    def keys(self, *keys, literal=False):
        args = ["send-keys", "-t", "0"] + (["-l"] if literal else []) + list(keys)
        self._tmux(*args)

    def type(self, text):
        self.keys(text, literal=True)

    def screen(self):
        """The visible lines, without trailing blanks and trailing empty lines."""
        lines = [line.rstrip() for line in self._tmux("capture-pane", "-p", "-t", "0").stdout.split("\n")]
        while lines and lines[-1] == "":
            lines.pop()
        return lines

    def wait_for(self, want, timeout=DEADLINE):
        """Polls the screen until it equals `want` (a list of lines); returns the last screen seen."""
        import time
        deadline = time.monotonic() + timeout
        while True:
            got = self.screen()
            if got == want or time.monotonic() > deadline:
                return got
            time.sleep(0.05)

    def wait_settled(self, before, quiet=0.3, idle=2.0, timeout=DEADLINE):
        """After a key: polls the screen until it differs from `before` and has then not changed
        for `quiet` seconds, or has stayed `before` for `idle` seconds (a key that shows nothing).
        The next key goes out only when the shell is done with this one, however busy the
        machine is; `timeout` bounds it all."""
        import time
        start = time.monotonic()
        deadline = start + timeout
        last, since = before, start
        while time.monotonic() < deadline:
            time.sleep(0.05)
            got = self.screen()
            now = time.monotonic()
            if got != last:
                last, since = got, now
            elif last != before and now - since >= quiet:
                break
            elif last == before and now - since >= idle:
                break
        return last

    def press(self, keys):
        """Sends each of `keys` in turn: "Tab" and "Enter" as those keys, anything else typed as
        text; the next one only once the shell is done with this one."""
        for key in keys:
            before = self.screen()
            if key in ("Tab", "Enter"):
                self.keys(key)
            else:
                self.type(key)
            self.wait_settled(before)

    def wait_last_line(self, want, timeout=DEADLINE):
        """Polls the screen until its last line equals `want`."""
        import time
        deadline = time.monotonic() + timeout
        while True:
            got = self.screen()
            if (got and got[-1] == want) or time.monotonic() > deadline:
                return got
            time.sleep(0.05)

    def reset(self, prompt, clear_command):
        """Abandons the line, clears the screen and waits for a lone prompt at the top."""
        self.keys("C-c")
        self.wait_last_line(prompt)
        self.type(clear_command)
        self.keys("Enter")
        return self.wait_for([prompt])

    def close(self):
        self._tmux("kill-server")
