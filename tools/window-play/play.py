#!/usr/bin/env python3
"""Plays a level in a real window with key presses sent by xdotool, as a player would, and saves a
screenshot of the end.

The keys come from the level's winning replay (tests/replays/<build index>-win.txt): each event's
frame becomes a time (frame 1 = the level's start, 1/60 s a frame) and the on-screen swap button
becomes the Tab key. The presses are sent at those wall-clock times, measured from the moment the
level logs its start; the window's frames are real and uneven, so this shows whether the route
has slack, not whether it is frame-exact.

  DISPLAY=:21 tools/window-play/play.py 4                     # level "4", screenshot to /tmp
  tools/window-play/play.py --display :21 --shot docs/screens/win-level-4.png 4

Needs an X server on the display (e.g. Xvfb :21 -screen 0 1280x720x24), xdotool and ImageMagick's
import. Exit code 0 when the level was won (the preference store holds "saveScence" = its build
index after the run), 1 when not.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

START_S = 0.02
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build_index(name):
    with open(os.path.join(ROOT, "assets", "build.json"), encoding="utf-8") as f:
        for s in json.load(f)["scenes"]:
            if s["name"] == name:
                return s["index"]
    sys.exit(f"no level named {name!r} in assets/build.json")


def timeline(replay):
    """(seconds from the start, 'keydown'|'keyup', X key name) in order, and the replay's length."""
    frames, out = None, []
    with open(replay, encoding="utf-8") as f:
        for line in f:
            s = line.strip()
            m = re.match(r"#\s*frames\s+(\d+)\s*$", s)
            if m:
                frames = int(m.group(1))
            if not s or s.startswith("#"):
                continue
            fr, verb, arg = s.split(None, 2)
            t = (int(fr) - 1) / 60.0
            if verb in ("key-down", "key-up"):
                out.append((t, "keydown" if verb == "key-down" else "keyup", arg))
            elif arg == "Canvas/Hud/BtnSwap" and verb in ("press", "release"):
                out.append((t, "keydown" if verb == "press" else "keyup", "Tab"))
            else:
                sys.exit(f"{replay}: '{s}' has no key to press in a window")
    return sorted(out, key=lambda e: e[0]), frames


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", help='level name, "4" to "8"')
    ap.add_argument("--display", default=os.environ.get("DISPLAY", ":21"))
    ap.add_argument("--replay", help="key script (default: the level's winning replay)")
    ap.add_argument("--shot", help="screenshot of the end (default /tmp/win-level-N.png)")
    ap.add_argument("--extra", type=float, default=3.0, help="seconds to run after the replay's length")
    ap.add_argument("--lead", type=float,
                    help="seconds the level's clock is ahead of the wall clock after its first frame "
                         "(default 0.35 on a level with a moving platform, else 0)")
    ap.add_argument("--frames", type=int, help="stop the window after this many frames (to look at a --dump)")
    ap.add_argument("--dump", help="the game's JSON dump at the end of the window run")
    a = ap.parse_args()
    index = build_index(a.level)
    if a.lead is None:
        # Only a platform's phase needs the lead; elsewhere a shifted start shortens the first walks.
        with open(os.path.join(ROOT, "assets", "levels", "normal", f"{a.level}.tmj"), encoding="utf-8") as f:
            a.lead = 0.35 if '"moveGround"' in f.read() else 0.0
    replay = a.replay or os.path.join(ROOT, "tests", "replays", f"{index}-win.txt")
    events, frames = timeline(replay)
    shot = a.shot or f"/tmp/win-level-{a.level}.png"
    game = os.environ.get("GAME", os.path.join(ROOT, "build", "game"))
    env = dict(os.environ, DISPLAY=a.display)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    tmp = tempfile.mkdtemp(prefix="window-play-")
    prefs, log = os.path.join(tmp, "prefs.txt"), os.path.join(tmp, "log.txt")
    # The window closes itself a little after the replay's end (the store is flushed on the way out).
    run_frames = frames + int(a.extra * 60) + 120
    if a.frames:
        run_frames = a.frames
        events = [e for e in events if e[0] < a.frames / 60.0]
        frames = min(frames, a.frames)
    cmd = [game, "--scene", a.level, "--frames", str(run_frames), "--prefs", prefs, "--log", log]
    if a.dump:
        cmd += ["--dump", a.dump]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def xdo(*args):
        subprocess.run(["xdotool", *args], env=env, check=False)

    # The window takes the keys once it is mapped and has the focus: find it, focus it and keep the
    # pointer off the buttons; then wait for the level to start (its first log line).
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(proc.pid)], env=env,
                         capture_output=True, text=True, check=False).stdout.split()
    if wid:
        xdo("windowfocus", wid[0])
    xdo("mousemove", "640", "360")
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if os.path.exists(log) and "===Start==" in open(log, encoding="utf-8", errors="replace").read():
            break
        time.sleep(0.005)
    else:
        proc.kill()
        sys.exit("the level did not start")
    t0 = time.monotonic()
    # The level's clock is ahead of the wall clock from its first frame, which takes the loading time
    # (0.1 to 0.7 s in the runs measured here; --lead): a press meant for time t
    # is sent at t - lead, so it meets the platforms and timers about where the replay met them. The presses of the first moments cannot come
    # earlier than the start: they come START_S after it, in their order (a swap and the start of a
    # walk up to a wall; nothing moves by itself before the first run key, frame 10 or later).
    events = [(t + START_S if t - a.lead < START_S else t - a.lead, what, key) for t, what, key in events]
    for i in range(1, len(events)):
        if events[i][0] < events[i - 1][0]:
            events[i] = (events[i - 1][0],) + events[i][1:]
    # A swap needs the Tab key seen held in two frames; the first frames of a level can be slow, so a
    # Tab is held until just before the next other key (at most a quarter of a second).
    for i, (t, what, key) in enumerate(events):
        if key == "Tab" and what == "keyup":
            down = max(e[0] for e in events[:i] if e[2] == "Tab" and e[1] == "keydown")
            later = [e[0] for e in events[i:] if e[2] != "Tab"]
            until = min(later[0] - 1 / 60 if later else t + 0.25, down + 0.25)
            events[i] = (max(t, until), what, key)
    events.sort(key=lambda e: e[0])
    held = set()
    for t, what, key in events:
        wait = t0 + t - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        xdo(what, key)
        (held.add if what == "keydown" else held.discard)(key)
    for key in held:
        xdo("keyup", key)
    # The end: the victory panel is up by the replay's last frame.
    wait = t0 + frames / 60.0 - a.lead + 0.5 - time.monotonic()
    if wait > 0:
        time.sleep(wait)
    subprocess.run(["import", "-window", "root", "-resize", "640x360", "-strip", "-colors", "128", "-depth", "8",
                    "PNG8:" + shot], env=env, check=False)
    proc.wait(timeout=60)
    store = open(prefs, encoding="utf-8", errors="replace").read() if os.path.exists(prefs) else ""
    won = re.search(r"saveScence\D+%d\b" % index, store) is not None
    print(f"level {a.level}: {'won' if won else 'NOT won'} (screenshot {shot})")
    sys.exit(0 if won else 1)


if __name__ == "__main__":
    main()
