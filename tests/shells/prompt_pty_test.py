#!/usr/bin/env python3
"""larder's prompts on a real pseudo-terminal: keys typed at it, echo off
while a token is typed, and the terminal as it was after the answer, after
Ctrl-C and after a SIGTERM. With --wine, larder.exe on the console that wine
makes of the terminal: the same keys and answers (wine's console keeps its
own modes, so the terminal's settings are not looked at there).

    prompt_pty_test.py LARDER
    prompt_pty_test.py --wine WINE_ENV LARDER_EXE
    prompt_pty_test.py --job-control PROGRAM WORDS...   (used by the test itself)
"""
import fcntl
import os
import re
import select
import signal
import subprocess
import sys
import termios
import time


def job_control(words):
    """What a shell does for a job in the foreground, on the terminal that
    is standard input: the program runs in its own process group, which
    has the terminal; when it stops, "[stopped]" is written and the
    terminal taken back, and a line typed then (as "fg") gives the terminal
    back and continues it. Ends with the program's status. A process group
    without such a parent in its session could not be stopped by Ctrl-Z."""
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        os.tcsetpgrp(0, os.getpid())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        os.execv(words[0], words)
    os.setpgid(pid, pid)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if not os.WIFSTOPPED(status):
            break
        os.tcsetpgrp(0, os.getpgrp())
        os.write(1, b"[stopped]\n")
        sys.stdin.readline()
        os.tcsetpgrp(0, pid)
        os.kill(-pid, signal.SIGCONT)
    os.tcsetpgrp(0, os.getpgrp())
    if os.WIFSIGNALED(status):
        signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
        os.kill(os.getpid(), os.WTERMSIG(status))
    sys.exit(os.WEXITSTATUS(status))


if sys.argv[1] == "--job-control":
    job_control(sys.argv[2:])

WINE = None
if sys.argv[1] == "--wine":
    WINE = sys.argv[2]
    del sys.argv[1:3]
LARDER = sys.argv[1]
COMMAND = [WINE, "run", LARDER] if WINE else [LARDER]
failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(name)
        print(f"FAIL: {name} {detail}")


class Session:
    """larder started with a new pseudo-terminal as its controlling terminal
    and its three streams; the test keeps a descriptor of the terminal's
    own side so that its settings can be read after larder has ended."""

    def __init__(self, *words, command=None):
        self.master, slave = os.openpty()
        self.slave = os.dup(slave)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_CONFIG_HOME": "/nonexistent",
               "NO_COLOR": "1", "TERM": "xterm"}
        # wine keeps its prefix below HOME and needs its own variables.
        env["HOME"] = os.environ.get("HOME", "/nonexistent") if WINE else "/nonexistent"
        for name in ("WINEPREFIX", "XDG_CACHE_HOME", "LANG", "LC_ALL"):
            if WINE and name in os.environ:
                env[name] = os.environ[name]

        def take_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen([*(command or COMMAND), *words], stdin=slave, stdout=slave, stderr=slave,
                                        start_new_session=True, preexec_fn=take_terminal, env=env)
        os.close(slave)
        self.seen = b""

    def wait_for(self, text):
        """Reads until the screen holds text; fails after 20 s of silence."""
        while text not in screen(self):
            ready, _, _ = select.select([self.master], [], [], 20)
            if not ready:
                raise AssertionError(f"waited for {text!r}, saw {self.seen!r}")
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError(f"ended before {text!r}, saw {self.seen!r}")
            self.seen += chunk

    def type(self, keys):
        if WINE:
            self.wait_for_console()
        # A console takes the Enter key as a carriage return.
        os.write(self.master, (keys.replace("\n", "\r") if WINE else keys).encode())

    def wait_for_console(self):
        """wine's console takes the terminal (leaves its line mode) only once
        a read of the console begins; keys typed before that would be read
        by the terminal's line discipline instead. Waits for that change of
        mode, taking what is written meanwhile, for 20 s at most."""
        deadline = time.monotonic() + 20
        while termios.tcgetattr(self.slave)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError(f"the console never took the terminal, saw {self.seen!r}")
            if select.select([self.master], [], [], 0.05)[0]:
                self.seen += os.read(self.master, 4096)

    def echo(self):
        """Whether the terminal shows what is typed; under wine, its
        console decides, so the terminal's own mode tells nothing."""
        return bool(termios.tcgetattr(self.slave)[3] & termios.ECHO)

    def echo_off(self):
        return WINE is not None or not self.echo()

    def echo_on(self):
        return WINE is not None or self.echo()

    def finish(self):
        """Waits for larder's end, then takes what it wrote (the terminal
        holds it: larder writes far less than its buffer); the exit status."""
        status = self.process.wait(timeout=60)
        while select.select([self.master], [], [], 0)[0]:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                break
            if not chunk:
                break
            self.seen += chunk
        return status

    def close(self):
        os.close(self.master)
        os.close(self.slave)


def screen(session):
    """What the terminal shows: a console's cursor steps forward as blanks,
    its other sequences and the carriage returns dropped."""
    text = session.seen.decode(errors="replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)
    return text.replace("\r", "")


# A hidden token: not shown while typed, echo back on after the answer.
s = Session("publish", "out")
s.wait_for("Token: ")
check("hidden: echo off while the token is typed", s.echo_off())
s.type("s3cret\n")
status = s.finish()
check("hidden: the run succeeds", status == 0, f"status {status}: {screen(s)!r}")
check("hidden: the token is not shown", "s3cret" not in screen(s), repr(screen(s)))
check("hidden: the action has it", "publish: dir=out token=*** token-file=" in screen(s),
      repr(screen(s)))
check("hidden: echo back on after the answer", s.echo_on())
s.close()

# Ctrl-C while the token is asked: larder ends by the interrupt, echo back on.
s = Session("publish", "out")
s.wait_for("Token: ")
check("interrupt: echo off while asked", s.echo_off())
s.type("\x03")
status = s.finish()
if WINE:
    # wine ends the process with status 0 where Windows says STATUS_CONTROL_C_EXIT.
    check("interrupt: ended by Ctrl-C", "publish:" not in screen(s) and "Error" not in screen(s),
          f"status {status}: {screen(s)!r}")
else:
    check("interrupt: ended by SIGINT", status == -signal.SIGINT, f"status {status}")
check("interrupt: echo back on", s.echo_on())
s.close()

# SIGTERM while the token is asked: the same.
if not WINE:
    s = Session("publish", "out")
    s.wait_for("Token: ")
    s.process.send_signal(signal.SIGTERM)
    status = s.finish()
    check("terminate: ended by SIGTERM", status == -signal.SIGTERM, f"status {status}")
    check("terminate: echo back on", s.echo())
    s.close()

# Ctrl-Z while the token is asked: the terminal as it was while larder is
# stopped, echo off again and the prompt shown again when it goes on.
if not WINE:
    s = Session("publish", "out", command=[sys.executable, __file__, "--job-control", LARDER])
    s.wait_for("Token: ")
    check("stop: echo off while asked", s.echo_off())
    s.type("\x1a")
    s.wait_for("[stopped]")
    check("stop: echo back on while stopped", s.echo())
    s.type("fg\n")
    s.wait_for("fg\nToken: ")
    check("stop: echo off again when continued", not s.echo())
    s.type("s3cret\n")
    status = s.finish()
    check("stop: the run succeeds", status == 0, f"status {status}: {screen(s)!r}")
    check("stop: the token is not shown", "s3cret" not in screen(s), repr(screen(s)))
    check("stop: the action has it", "publish: dir=out token=*** token-file=" in screen(s),
          repr(screen(s)))
    check("stop: echo back on after the answer", s.echo())
    s.close()

# The end of the input at the hidden prompt (Ctrl-D): the usual error, echo
# back on. wine's console reads Ctrl-Z Enter as an empty line, not as the
# end of the input that a Windows console reports, so not there.
if not WINE:
    s = Session("publish", "out")
    s.wait_for("Token: ")
    s.type("\x04")
    status = s.finish()
    check("end of input: status 2, a usage error", status == 2, f"status {status}")
    check("end of input: the usual error",
          "Error: at least one of the flags is required: --token, --token-file" in screen(s),
          repr(screen(s)))
    check("end of input: echo back on", s.echo())
    s.close()

# A visible prompt: the answer is shown as typed; a bad one is asked again.
s = Session("repo", "add", "extra")
s.wait_for("URL: ")
check("visible: echo stays on", s.echo_on())
s.type("https://example.org\n")
status = s.finish()
check("visible: the run succeeds", status == 0, f"status {status}: {screen(s)!r}")
check("visible: the answer is shown", "URL: https://example.org\n" in screen(s),
      repr(screen(s)))
check("visible: the action has it", "url=https://example.org" in screen(s), repr(screen(s)))
s.close()

# The confirmation of remove: asked, answered, and --yes asks nothing.
s = Session("remove", "acorn", "ember")
s.wait_for("Remove 2 packages? [y/N]: ")
s.type("maybe\n")
s.wait_for("Error: answer y or n")
s.type("y\n")
status = s.finish()
check("confirmation: yes goes on", status == 0 and "remove: packages=acorn,ember" in screen(s),
      repr(screen(s)))
s.close()
s = Session("remove", "acorn")
s.wait_for("Remove 1 package? [y/N]: ")
s.type("\n")
status = s.finish()
check("confirmation: an empty answer declines", status == 1 and "Error: aborted" in screen(s)
      and "remove: packages" not in screen(s), repr(screen(s)))
s.close()
s = Session("remove", "--yes", "acorn")
status = s.finish()
check("confirmation: --yes asks nothing", status == 0 and "[y/N]" not in screen(s),
      repr(screen(s)))
s.close()

if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("all passed")
