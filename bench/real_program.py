#!/usr/bin/env python3
"""Measures the real program on an Xvfb display of its own: a full-screen
prompter at the given size, 100 px type, three 540-word stories played at 6 px
per refresh. Prints the prompter process's share of a core while scrolling
and at speed step 0, its resident memory after the first story and after the
hand-offs, how long each hand-off took (from the log line that starts it to
the one that ends its render, as the log file shows them) and how far apart
the hand-offs came.

    bench/real_program.py PROGRAM [WIDTHxHEIGHT]   (default 1920x1080)

Run it for a baseline build and for this one to compare them."""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))


def story(words, seed):
    vocabulary = ("the council voted tonight to close two schools after months of debate parents say they were "
                  "never asked and plan a protest outside city hall on Monday mayor Jane Whitaker said budget "
                  "leaves no choice while teachers union promised appeal weather brings heavy rain across "
                  "valley roads flooded near river bridge police closed lanes").split()
    out = []
    for i in range(words):
        w = vocabulary[(i * 7 + i // 3 + seed) % len(vocabulary)]
        if i % 12 == 0:
            w = w.capitalize()
        out.append(w + ((".\n\n" if i % 48 == 47 else ". ") if i % 12 == 11 else " "))
    return "".join(out) + "\n----------\n"


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise SystemExit("no free display")


class Log:
    """Follows the log file, time-stamping each line as it appears."""

    def __init__(self, path):
        self.path, self.offset, self.lines = path, 0, []

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n")
        if end < 0:
            return
        now = time.monotonic()
        for line in data[: end + 1].decode("utf-8", "replace").splitlines():
            self.lines.append((now, line))
        self.offset += end + 1

    def wait(self, text, times=1, timeout=120):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.poll()
            if sum(1 for _, l in self.lines if text in l) >= times:
                return True
            time.sleep(0.002)
        return False

    def times(self, text):
        return [t for t, l in self.lines if text in l]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def cpu_share(pid, log, seconds):
    c0, t0 = cpu_seconds(pid), time.monotonic()
    end = t0 + seconds
    while time.monotonic() < end:
        log.poll()
        time.sleep(0.005)
    return 100 * (cpu_seconds(pid) - c0) / (time.monotonic() - t0)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    width, height = (int(v) for v in (sys.argv[2] if len(sys.argv) > 2 else "1920x1080").split("x"))
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width}x{height}x24", "-noreset"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    work = tempfile.TemporaryDirectory()
    scripts = os.path.join(work.name, "scripts")
    config = os.path.join(work.name, "config")
    runtime = os.path.join(work.name, "runtime")
    for d in (scripts, config, runtime):
        os.makedirs(d, mode=0o700)
    for i in range(3):
        with open(os.path.join(scripts, f"story{i + 1}.txt"), "w") as f:
            f.write(story(540, i * 5))
    prefs = [("Folder Mode Root", scripts), ("Warn On Startup", "false"), ("Usenamedividers", "true"),
             ("FontSize", "100"), ("FontType", "Arial"), ("ScreenPrompt1", "2"), ("ScreenControl1", "1"),
             ("ScreenMode1", "0"), ("Prompt Window Left", "0"), ("Prompt Window Top", "50"),
             ("Prompt Window Width", str(width - 80)), ("Prompt Window Height", str(height - 50)),
             ("Show Progressbar", "true"), ("My Speed Moves", "0,1,1,1,1,2,3,4,5,6,6"),
             ("My Speed Delays", "300,0,0,0,0,0,0,0,0,0,0"), ("Zero is pause", "false")]
    with open(os.path.join(config, "ZIRPrompter.ini"), "w") as f:
        for k, v in prefs:
            f.write(f"{k}\n{v}\n")
    logfile = os.path.join(work.name, "log.txt")
    env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime,
               ZIR_LOG_FILE=logfile, ZIR_DIALOGS="auto")
    env.pop("QT_QPA_PLATFORM", None)
    prog = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    log = Log(logfile)

    def xdo(*args):
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()

    def key(win, keys):
        xdo("windowfocus", "--sync", win)
        xdo("key", keys)

    try:
        control = ""
        for _ in range(200):
            control = xdo("search", "--name", "^ZIRPrompter Control").split("\n")[0]
            if control:
                break
            time.sleep(0.05)
        prompt = xdo("search", "--name", "^ZIR Prompt$").split("\n")[0]
        time.sleep(1)
        key(control, "ctrl+t")
        time.sleep(0.5)
        key(control, "ctrl+p")
        if not log.wait("Starting Thread Run", timeout=30):
            raise SystemExit("the run did not start:\n" + "\n".join(l for _, l in log.lines[-15:]))
        rss_one = rss_mb(prog.pid)
        key(prompt, "9")
        time.sleep(1)
        scrolling = cpu_share(prog.pid, log, 8)
        log.wait("Go to next script file", times=1, timeout=120)
        log.wait("Current Height", times=2, timeout=30)
        rss_handoff = rss_mb(prog.pid)
        log.wait("Go to next script file", times=2, timeout=120)
        log.wait("Current Height", times=3, timeout=30)
        key(prompt, "0")
        time.sleep(1)
        still = cpu_share(prog.pid, log, 6)
        log.poll()
        starts = log.times("Go to next script file")
        ends = log.times("Current Height")[1:]
        handoffs = [1e3 * (e - s) for s, e in zip(starts, ends)]
        apart = [b - a for a, b in zip(starts, starts[1:])]
        print(f"program              {program}")
        print(f"screen               {width}x{height} on Xvfb, prompt field {width - 80}x{height - 50}")
        print(f"cpu_scrolling_pct    {scrolling:.1f}   (6 px per refresh)")
        print(f"cpu_step0_pct        {still:.1f}")
        print(f"rss_one_story_MB     {rss_one:.0f}")
        print(f"rss_after_handoff_MB {rss_handoff:.0f}")
        print(f"handoff_ms           {', '.join(f'{h:.0f}' for h in handoffs)}")
        print(f"handoffs_apart_s     {', '.join(f'{a:.1f}' for a in apart)}")
    finally:
        prog.kill()
        prog.wait()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
