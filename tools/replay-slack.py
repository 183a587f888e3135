#!/usr/bin/env python3
"""How much timing slack a winning replay has.

A replay is recorded frame by frame, but a player presses keys a few frames early or late and a
window's frames are not all 1/60 s long. This plays a winning replay headless many times with every
input event moved by a random number of frames in [-k, k] (a key's up never before its down, a
button held at least two frames), optionally at other frame lengths (event frames scaled to keep
their time), and reports how many runs still win (the victory flag set and "saveScence" = the
level's build index in the preference store).

  tools/replay-slack.py tests/replays/5-win.txt                 # k = 0 3 6 9, 20 seeds, 1/60 s
  tools/replay-slack.py --k 3 --seeds 40 --dt 1/50,1/75 tests/replays/[5-9]-win.txt
  tools/replay-slack.py --keep /tmp/slack tests/replays/6-win.txt   # keep the losing scripts

GAME=path/to/game picks another binary (default build/game).
"""
import argparse
import concurrent.futures
import fractions
import json
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_replay(path):
    frames, events = None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            s = line.strip()
            m = re.match(r"#\s*frames\s+(\d+)\s*$", s)
            if m:
                frames = int(m.group(1))
                continue
            if not s or s.startswith("#"):
                continue
            frame, rest = s.split(None, 1)
            events.append((int(frame), rest))
    if frames is None:
        sys.exit(f"{path}: no '# frames N' line")
    return frames, events


def channel(rest):
    """Events on one channel keep their order: a key's downs and ups, one object's press/release."""
    verb, _, arg = rest.partition(" ")
    if verb in ("key-down", "key-up"):
        return "key " + arg
    if verb in ("press", "release"):
        return "obj " + arg
    return None


def jitter(events, k, rng, scale):
    out, last = [], {}
    for frame, rest in sorted(events, key=lambda e: e[0]):
        f = max(1, round(frame * scale) + (rng.randint(-k, k) if k else 0))
        ch = channel(rest)
        if ch in last:
            # press/release needs two frames down; a key-up at least one frame after its down.
            gap = 2 if ch.startswith("obj") and rest.startswith("release") else 1
            f = max(f, last[ch] + gap)
        if ch:
            last[ch] = f
        out.append((f, rest))
    return out


def build_index(replay):
    return int(os.path.basename(replay).split("-", 1)[0])


def scene_name(index):
    with open(os.path.join(ROOT, "assets", "build.json"), encoding="utf-8") as f:
        for s in json.load(f)["scenes"]:
            if s["index"] == index:
                return s["name"]
    sys.exit(f"no scene with build index {index}")


WATCH = []


def positions(d):
    """Where the characters and crates are (characters are parented to what they stand on), and the
    objects named by --watch (with their rotation)."""
    names = {"Player": "fire", "PlayerIce": "ice", "box": "box"}
    out = [f"{names[o['tag']]}=({o['position'][0]:.2f},{o['position'][1]:.2f})"
           for o in d["objects"] if o["tag"] in names and o["activeInHierarchy"]]
    for o in d["objects"]:
        if o["path"] in WATCH:
            out.append(f"{o['path'].split('/')[-1]}=({o['position'][0]:.2f},{o['position'][1]:.2f}"
                       f",{o.get('rotation', 0):.0f}deg)")
    return " ".join(out)


def run_once(game, name, index, events, frames, dt, workdir):
    script = os.path.join(workdir, "input.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.writelines(f"{fr} {rest}\n" for fr, rest in events)
    dump = os.path.join(workdir, "dump.json")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [game, "--headless", "--scene", name, "--frames", str(frames), "--dt", repr(float(dt)),
           "--input", script, "--prefs", os.path.join(workdir, "store", "prefs.txt"), "--dump", dump]
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    try:
        with open(dump, encoding="utf-8") as f:
            d = json.load(f)
    except (OSError, ValueError):
        return False, "no dump"
    im = next((o for o in d["objects"] if o["path"] == "GameController"), {})
    win = im.get("behaviours", {}).get("InputManager", {}).get("win", False)
    won = bool(win) and d["prefs"].get("saveScence") == index
    why = ""
    if not won:
        st = d.get("statics", {})
        dead = [c for c in ("FireController", "IceController") if st.get(c, {}).get("Die")]
        why = ("died: " + ",".join(dead)) if dead else "no win in time"
        why += " " + positions(d)
    return won, why


def trace(game, a):
    replay = a.replays[0]
    frames, events = read_replay(replay)
    index = build_index(replay)
    dt = fractions.Fraction(a.dt.split(",")[0])
    scale = float(fractions.Fraction(1, 60) / dt)
    k = int(a.k.split(",")[0])
    ev = jitter(events, k, random.Random(a.seed * 1000 + k), scale)
    tmp = tempfile.mkdtemp(prefix="slack-")
    n = round(frames * scale) + 2 * k + 60
    cuts = list(range(a.trace, n, a.trace)) + [n]

    def one(i, f):
        wd = os.path.join(tmp, str(i))
        os.makedirs(wd)
        won, _ = run_once(game, scene_name(index), index, ev, f, dt, wd)
        with open(os.path.join(wd, "dump.json"), encoding="utf-8") as fh:
            return f, won, positions(json.load(fh))

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for f, won, pos in pool.map(lambda x: one(*x), enumerate(cuts)):
            print(f"{f:>5} {'WON ' if won else '    '}{pos}")
    subprocess.run(["rm", "-rf", tmp], check=False)


def sweep(game, a):
    replay = a.replays[0]
    frames, events = read_replay(replay)
    index = build_index(replay)
    name = scene_name(index)
    tmp = tempfile.mkdtemp(prefix="slack-")
    shifts = [d for d in range(-a.sweep, a.sweep + 1) if d]

    def one(i, d):
        ev = list(events)
        fr, rest = ev[i]
        ev[i] = (max(1, fr + d), rest)
        wd = os.path.join(tmp, f"{i}_{d}")
        os.makedirs(wd)
        return run_once(game, name, index, sorted(ev, key=lambda e: e[0]), frames + a.sweep + 60,
                        fractions.Fraction(1, 60), wd)[0]

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futs = {(i, d): pool.submit(one, i, d) for i in range(len(events)) for d in shifts}
        for i, (fr, rest) in enumerate(events):
            row = "".join("|" if d == 0 else ("." if futs[(i, d)].result() else "x")
                          for d in range(-a.sweep, a.sweep + 1))
            print(f"{fr:>5} {rest:<32} {row}")
    subprocess.run(["rm", "-rf", tmp], check=False)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("replays", nargs="+")
    ap.add_argument("--k", default="0,3,6,9", help="frame jitters, comma-separated")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--dt", default="1/60", help="frame lengths, comma-separated, e.g. 1/60,1/50,1/75")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--keep", help="directory to keep the input scripts of runs that did not win")
    ap.add_argument("--verbose", "-v", action="store_true", help="print why each losing run lost")
    ap.add_argument("--trace", type=int, metavar="N",
                    help="instead: play the first replay (jittered by the first k and --seed) and print "
                         "where everyone is every N frames")
    ap.add_argument("--watch", default="", help="--trace: also print these objects (paths, comma-separated)")
    ap.add_argument("--seed", type=int, default=1, help="the jitter seed of --trace")
    ap.add_argument("--sweep", type=int, metavar="K",
                    help="instead: move each event of the first replay alone by -K..K frames and print "
                         "the shifts that still win (which presses are tight)")
    a = ap.parse_args()
    game = os.environ.get("GAME", os.path.join(ROOT, "build", "game"))
    WATCH.extend(p for p in a.watch.split(",") if p)
    if a.trace:
        return trace(game, a)
    if a.sweep:
        return sweep(game, a)
    tmp = tempfile.mkdtemp(prefix="slack-")
    jobs, results = [], {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for replay in a.replays:
            frames, events = read_replay(replay)
            index = build_index(replay)
            name = scene_name(index)
            for dts in a.dt.split(","):
                dt = fractions.Fraction(dts)
                scale = float(fractions.Fraction(1, 60) / dt)
                for k in (int(x) for x in a.k.split(",")):
                    seeds = [0] if k == 0 else range(1, a.seeds + 1)
                    for seed in seeds:
                        ev = jitter(events, k, random.Random(seed * 1000 + k), scale)
                        n = round(frames * scale) + 2 * k + 60
                        wd = os.path.join(tmp, f"{index}-{len(jobs)}")
                        os.makedirs(wd)
                        key = (replay, dts, k)
                        fut = pool.submit(run_once, game, name, index, ev, n, dt, wd)
                        jobs.append((key, seed, ev, fut))
        for key, seed, ev, fut in jobs:
            won, why = fut.result()
            results.setdefault(key, []).append(won)
            if not won:
                if a.verbose:
                    print(f"  lost: {os.path.basename(key[0])} dt={key[1]} k={key[2]} seed={seed}: {why}")
                if a.keep:
                    os.makedirs(a.keep, exist_ok=True)
                    p = os.path.join(a.keep, f"{os.path.basename(key[0])[:-4]}-dt{key[1].replace('/', '_')}"
                                     f"-k{key[2]}-s{seed}.txt")
                    with open(p, "w", encoding="utf-8") as f:
                        f.write(f"# {why}\n")
                        f.writelines(f"{fr} {rest}\n" for fr, rest in ev)
    subprocess.run(["rm", "-rf", tmp], check=False)
    print(f"{'replay':<16} {'dt':>5} {'k':>3}  wins")
    for (replay, dts, k), won in results.items():
        print(f"{os.path.basename(replay):<16} {dts:>5} {k:>3}  {sum(won):>3}/{len(won):<3}"
              f" ({100 * sum(won) // len(won)}%)")


if __name__ == "__main__":
    main()
