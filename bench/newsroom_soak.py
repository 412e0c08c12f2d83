#!/usr/bin/env python3
"""A newsroom soak of the real program, time-compressed: on an Xvfb display of
its own split into three monitors (a prompter on each), against a throw-away
MariaDB holding the sample newsroom (tools/testdb), with a relay server on
127.0.0.1 that sends a relay line every INTERVAL seconds (updates, states,
page labels), while rundown 100 runs looping
at a fast speed. Prints the program's resident memory once a SAMPLE seconds
and the growth from the end of the first minute on.

    bench/newsroom_soak.py PROGRAM [MINUTES=10] [INTERVAL=0.05]

At the default interval ten minutes carry as many relay lines as 10 hours at
one line every 3 s."""
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from real_program import Log, free_display, rss_mb  # noqa: E402

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLE = 30


def rss_parts(pid):
    """Resident MB by kind of mapping: malloc heap, other anonymous memory
    (thread arenas, large blocks), shared memory (X images) and files."""
    parts = {"heap": 0, "anon": 0, "shm": 0, "file": 0}
    kind = "anon"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            first = line.split()[0]
            if "-" in first and not first.endswith(":"):
                fields = line.split()
                name = fields[5] if len(fields) > 5 else ""
                kind = ("heap" if name == "[heap]" else "shm" if "SYSV" in name or "/dev/shm" in name
                        or "memfd" in name else "anon" if not name or name.startswith("[") else "file")
            elif first == "Rss:":
                parts[kind] += int(line.split()[1]) / 1024
    return parts


def start_testdb():
    out = subprocess.run(["bash", "-c", "source tools/testdb && testdb_start >&2 && "
                          "echo \"$TESTDB_DIR $TESTDB_PORT $TESTDB_PID\""],
                         cwd=HERE, capture_output=True, text=True, check=True).stdout.split()
    return out


def stop_testdb(d, pid):
    subprocess.run(["bash", "-c", f"source tools/testdb && TESTDB_DIR='{d}' TESTDB_PID={pid} && testdb_stop"],
                   cwd=HERE)


class Relay:
    """Sends a line every interval to whoever is connected; reads and counts
    what comes back. The lines leave the rundown's rows, breaks and skips
    alone, so the run keeps going round."""

    def __init__(self, interval):
        self.server = socket.socket()
        self.server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.server.bind(("127.0.0.1", 0))
        self.server.listen(1)
        self.port = self.server.getsockname()[1]
        self.interval, self.sent, self.received, self.stop = interval, 0, 0, False
        threading.Thread(target=self.run, daemon=True).start()

    def lines(self):
        n = 0
        while True:
            n += 1
            item = f"I-10{1 + n % 6}"
            kind = n % 8
            if kind in (0, 1):
                yield f"RUNDOWN\t100\tUPDATE\t{item}\tRDIVideoSrc\tCAM{n % 4}"
            elif kind == 2:
                yield f"RUNDOWN\t100\tUPDATE2\t{item}\tRDITRT\t0:{n % 60:02}\tRDIBlock\tx{n % 9}\t"
            elif kind == 3:
                # Items that have a script: the run keeps its path.
                yield f"RUNDOWN\t100\tSTATE\tI-10{1 + 2 * (n % 3)}\t "
            elif kind == 5:
                yield "RUNDOWN\t100\tAUTOPAGE\tYES"
            else:
                yield f"RUNDOWN\t100\tUPDATE\t{item}\tRDIWriterID\twriter {n}"

    def run(self):
        source = self.lines()
        while not self.stop:
            conn, _ = self.server.accept()
            conn.setblocking(False)
            try:
                while not self.stop:
                    conn.sendall((next(source) + "\n").encode())
                    self.sent += 1
                    try:
                        data = conn.recv(65536)
                        if data == b"":
                            break
                        self.received += data.count(b"\n")
                    except BlockingIOError:
                        pass
                    time.sleep(self.interval)
            except OSError:
                pass
            conn.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    minutes = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    interval = float(sys.argv[3]) if len(sys.argv) > 3 else 0.05
    dbdir, dbport, dbpid = start_testdb()
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "3840x1024x24", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env0 = dict(os.environ, DISPLAY=display)
    for args in (["m1", "1280/338x1024/270+0+0", "screen"], ["m2", "1280/338x1024/270+1280+0", "none"],
                 ["m3", "1280/338x1024/270+2560+0", "none"]):
        subprocess.run(["xrandr", "--setmonitor", *args], env=env0, capture_output=True)
    relay = Relay(interval)
    work = tempfile.TemporaryDirectory()
    config, runtime, scripts = (os.path.join(work.name, d) for d in ("config", "runtime", "scripts"))
    for d in (config, runtime, scripts):
        os.makedirs(d, mode=0o700)
    prefs = [("System Type", "ZIR NCS"), ("MySQL Server IP", "127.0.0.1"), ("MYSQL Port", dbport),
             ("Relay Server IP", "127.0.0.1"), ("Relay Port", str(relay.port)), ("System ID", "Studio1"),
             ("Allow System Control", "true"), ("Folder Mode Root", scripts), ("Warn On Startup", "false"),
             ("ScreenPrompt1", "1"), ("ScreenPrompt2", "1"), ("ScreenPrompt3", "1"), ("ScreenControl3", "1"),
             ("My Speed Moves", "0,1,1,1,1,2,3,4,5,20,40"), ("My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0")]
    with open(os.path.join(config, "ZIRPrompter.ini"), "w") as f:
        for k, v in prefs:
            f.write(f"{k}\n{v}\n")
    logfile = os.path.join(work.name, "log.txt")
    env = dict(env0, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime, ZIR_LOG_FILE=logfile, ZIR_DIALOGS="auto")
    env.pop("QT_QPA_PLATFORM", None)
    prog = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = Log(logfile)

    def xdo(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()

    try:
        control = ""
        for _ in range(400):
            control = xdo("search", "--name", "^ZIRPrompter Control").split("\n")[0]
            if control:
                break
            time.sleep(0.05)
        time.sleep(3)
        # Loop, then start the run at the top and let it go at the fastest step.
        xdo("mousemove", "--window", control, "427", "129", "click", "1")
        for _ in range(20):
            xdo("windowfocus", "--sync", control)
            xdo("key", "ctrl+p")
            if log.wait("Starting Thread Run", timeout=2):
                break
        else:
            raise SystemExit("the run did not start:\n" + "\n".join(l for _, l in log.lines[-15:]))
        prompt = xdo("search", "--name", "^ZIR Prompt$").split("\n")[0]
        xdo("windowfocus", "--sync", prompt)
        xdo("key", "9")
        start = time.monotonic()
        samples = []
        print("minute  rss_mb  heap   anon   shm    file   relay_lines_sent  skip_lines_back  hand_offs")
        while time.monotonic() - start < minutes * 60:
            time.sleep(SAMPLE)
            log.poll()
            if prog.poll() is not None:
                raise SystemExit(f"the program ended with {prog.returncode}")
            t = (time.monotonic() - start) / 60
            samples.append((t, rss_mb(prog.pid)))
            parts = rss_parts(prog.pid)
            print(f"{t:6.1f}  {samples[-1][1]:6.1f}  " + " ".join(f"{parts[k]:6.1f}" for k in parts) +
                  f" {relay.sent:16}  {relay.received:15}  "
                  f"{len(log.times('Go to next script file')):9}", flush=True)
        after_first = [r for t, r in samples if t >= 1]
        if after_first:
            print(f"growth from minute 1 to the end: {after_first[-1] - after_first[0]:+.1f} MB")
    finally:
        relay.stop = True
        prog.terminate()
        try:
            prog.wait(10)
        except subprocess.TimeoutExpired:
            prog.kill()
        xvfb.terminate()
        stop_testdb(dbdir, dbpid)


if __name__ == "__main__":
    main()
