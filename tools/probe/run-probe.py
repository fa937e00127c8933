#!/usr/bin/env python3
"""Whole-suite hostile-input probe: every place of every calculator where a number is typed,
with a hostile value list.

usage: run-probe.py PROBE [--jobs N (default: up to 6)] [--only ID,ID...] [--keep DIR] [--no-damaged]
PROBE is the probe program of a sanitizer build (build-tests/bin/mervox-probe). One process per
calculator; each prints one JSON line (see tools/probe/main.cpp for the places and the runs).
Prints, per calculator and in total: runs, places reached by kind (edits, editable combos, fields
a method list shows (byChoice), add panels, grid cells, side-panel edits, editor fields), crashes
(a process that died or exited with an error), sanitizer reports (from stderr), escaped
exceptions, leaked placeholders, inf/nan shown, toasts of the generic arithmetic guard (除数为零,
无效的浮点运算, 浮点溢出, 表达式有误), silent empties (a run that said nothing and left a result
empty), unrefused texts (no number, or a number of 1e15 or more or below 1e-12, that a numeric
field took without a word) and the negative results, split into those a calculator shows on
purpose (ALLOWED below) and impossible ones. Results of 1e15 or more ("huge") are listed and
summed, not counted as faults: an accepted input can give one (a Hazen-Williams C of 1e-7); an
input taken beyond the reader's magnitude is the fault.

Then every calculator is opened on a damaged copy of the data file beside PROBE (one bit
flipped) and every button of its form pressed, each on a fresh form: counted are, among the
calculators that read the file (they say the damage message), "计  算" still showing a book or a
result, any button (check boxes and radio buttons too) that goes on without the damage message
(adds a row, shows a result or a book, fills an input of the form), anything said but the damage
message, and the damage message said twice in one step.

Two summary lines (normal, damaged) give every count; exit 1 when any fault count is not 0.
"""
import json, os, re, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

# The result edits whose negative number the calculator shows on purpose, each by calculator and
# control; any other negative result is impossible.
ALLOWED = {
    # heat pump: a pump running long enough that its supply exceeds the demand needs no tank (red)
    (2004, "edt_TankV"),
    # throttle pipes: a wanted drop below the local part gives a negative length (red)
    (5009, "edt_ThrottlePipeLength_Out"), (6006, "edt_ThrottlePipeLength_Out"),
    (7007, "edt_ThrottlePipeLength_Out"),
    # culvert rainstorm method: Sp/τ^n below μ gives a negative design flow, shown as it is
    (15001, "edt_Qp"),
    # signed by the formula the calculator shows: a pump set below the water's surface (negative
    # suction height), a temperature in ℃ (a surface kept 0.3 ℃ above a dew point below zero), a
    # site below the standard pressure's level, and a straight line through two points
    (11002, "edt_InstallHeight"), (11002, "edt_FixHs_mH2O"),
    (10003, "edt_InsulationLayerSurfaceTemp"), (10004, "edt_InsulationLayerSurfaceTemp"),
    (60002, "edt_Altitude"), (60001, "edt_Y"),
}

SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")

KINDS = ("edits", "combos", "byChoice", "addButtons", "addPanels", "gridCells", "sidePanels", "editorFields")


def probe_env(home):
    # The probe's forms may store what a user would (custom formulas): never in the real folders.
    return dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=os.path.join(home, "data"),
                XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"))


def run_one(probe, cid, home):
    try:
        p = subprocess.run([probe, str(cid)], capture_output=True, text=True, timeout=1800, env=probe_env(home))
    except subprocess.TimeoutExpired:
        return cid, None, "timeout", 1, 0
    line = None
    for l in p.stdout.splitlines():
        if l.startswith("{"):
            line = json.loads(l)
    reports = len(SANITIZER.findall(p.stderr))
    return cid, line, p.stderr, (0 if p.returncode == 0 and line else 1), reports


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    probe = args[0]
    # One process per calculator: six at a time keep the whole run to a few minutes.
    jobs, only, keep, damaged_too = max(1, min(6, os.cpu_count() or 1)), None, None, True
    i = 1
    while i < len(args):
        if args[i] == "--jobs":
            jobs = int(args[i + 1]); i += 2
        elif args[i] == "--only":
            only = [int(x) for x in args[i + 1].split(",")]; i += 2
        elif args[i] == "--keep":
            keep = args[i + 1]; i += 2
        elif args[i] == "--no-damaged":
            damaged_too = False; i += 1
        else:
            print("unknown argument", args[i]); return 2
    home = tempfile.mkdtemp(prefix="mervox-probe-")
    ids = only or [int(x) for x in subprocess.run([probe, "--list"], capture_output=True, text=True,
                                                  env=probe_env(home)).stdout.split()]
    tot = dict(calculators=0, runs=0)
    tot.update({k: 0 for k in KINDS})
    faults = dict(crashes=0, sanitizer=0, exceptions=0, placeholders=0, infNan=0, generic=0, silentEmpty=0,
                  unrefused=0, negatives_impossible=0)
    negatives_allowed = huge = 0
    impossible = {}
    with ThreadPoolExecutor(max_workers=jobs) as ex:
        for cid, line, err, crash, reports in ex.map(lambda c: run_one(probe, c, home), ids):
            if keep:
                os.makedirs(keep, exist_ok=True)
                with open(os.path.join(keep, f"{cid}.stderr"), "w") as f:
                    f.write(err or "")
                with open(os.path.join(keep, f"{cid}.json"), "w") as f:
                    f.write(json.dumps(line, ensure_ascii=False) if line else "")
            tot["calculators"] += 1
            faults["crashes"] += crash
            faults["sanitizer"] += reports
            if not line:
                print(f"{cid}: no report (crash)")
                continue
            tot["runs"] += line["runs"]
            for k in KINDS:
                tot[k] += line["places"].get(k, 0)
            for k in ("exceptions", "placeholders", "infNan", "generic", "silentEmpty", "unrefused"):
                faults[k] += line[k]
            huge += line["huge"]
            for n in line["negatives"]:
                if (cid, n["result"]) in ALLOWED:
                    negatives_allowed += 1
                else:
                    faults["negatives_impossible"] += 1
                    impossible.setdefault((cid, n["result"]), []).append(f'{n["place"]} -> {n["shown"]}')
            look = crash or reports or any(line[k] for k in ("exceptions", "placeholders", "infNan", "generic",
                                                               "silentEmpty", "unrefused"))
            places = ", ".join(f"{k} {v}" for k, v in line["places"].items() if v)
            print(f'{cid}: runs {line["runs"]} ({places}), negatives {len(line["negatives"])}, '
                  f'placeholders {line["placeholders"]}, inf/nan {line["infNan"]}, generic {line["generic"]}, '
                  f'silent empty {line["silentEmpty"]}, unrefused {line["unrefused"]}, huge {line["huge"]}, exceptions {line["exceptions"]}, sanitizer {reports}'
                  f'{"  <-- look" if look else ""}')
            for s in line["samples"][:8]:
                print("    ", s)
            for s in line["hugeSamples"][:2]:
                print("     huge (listed, not counted):", s)
    for (cid, result), cases in sorted(impossible.items()):
        print(f"impossible negative {cid} {result}: {len(cases)} runs, e.g. {cases[0]}")
    print("SUMMARY normal: " + ", ".join(f"{k} {v}" for k, v in tot.items()) + f", negatives_allowed {negatives_allowed}, huge {huge}; "
          "faults: " + ", ".join(f"{k} {v}" for k, v in faults.items()))
    bad = any(faults.values())
    if damaged_too:
        bad = probe_damaged(probe, ids, jobs, home) or bad
    shutil.rmtree(home, ignore_errors=True)
    return 1 if bad else 0


DAMAGE_MESSAGE = "数据文件已损坏，请重新安装"


def probe_damaged(probe, ids, jobs, home):
    """Opens every calculator on a copy of the data file with one bit flipped in its middle and
    presses each button of its form. Returns whether any fault was counted."""
    shipped = os.path.join(os.path.dirname(os.path.abspath(probe)), "data.dll")
    if not os.path.isfile(shipped):
        print(f"damaged data file: no {shipped}, not checked")
        return True
    with tempfile.TemporaryDirectory() as tmp:
        damaged = os.path.join(tmp, "data.dll")
        data = bytearray(open(shipped, "rb").read())
        data[len(data) // 2] ^= 0x10
        open(damaged, "wb").write(bytes(data))

        def one(cid):
            try:
                p = subprocess.run([probe, "--damaged", damaged, str(cid)], capture_output=True, text=True,
                                   timeout=600, env=probe_env(home))
            except subprocess.TimeoutExpired:
                return cid, None, 0, 1
            lines = [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]
            return cid, (lines[-1] if lines else None), len(SANITIZER.findall(p.stderr)), p.returncode

        counts = dict(calculators=0, reading=0, buttons=0)
        faults = dict(crashes=0, sanitizer=0, computes=0, proceeds=0, other_messages=0, message_twice=0)
        apart, zeros, silent = [], [], []
        with ThreadPoolExecutor(max_workers=jobs) as ex:
            for cid, line, reports, rc in ex.map(one, ids):
                counts["calculators"] += 1
                faults["sanitizer"] += reports
                if rc != 0 or not line:
                    faults["crashes"] += 1
                    print(f"damaged data file {cid}: no report (crash)")
                    continue
                buttons = line["buttons"]
                counts["buttons"] += len(buttons)
                said = line["opening"] + [t for b in buttons for t in b["said"]]
                uses_data = DAMAGE_MESSAGE in said
                counts["reading"] += uses_data
                # A result edit still at "0" or empty shows nothing computed.
                shown = [s for s in line["shown"] if s == "Memo_CalcBook" or s.split("=", 1)[1].strip() not in ("", "0")]
                others = [t for t in said if t != DAMAGE_MESSAGE]
                if others:
                    faults["other_messages"] += 1
                    print(f"damaged data file {cid}: says {others[:3]}")
                steps = [line["opening"]] + [b["said"] for b in buttons]
                if any(s.count(DAMAGE_MESSAGE) > 1 for s in steps):
                    faults["message_twice"] += 1
                    print(f"damaged data file {cid}: the damage message more than once in one step")
                if uses_data and shown:
                    faults["computes"] += 1
                    print(f"damaged data file {cid}: 计  算 computes, shows {shown[:4]}")
                if uses_data:
                    for b in buttons:
                        if not b["proceeded"]:
                            continue
                        # Going on after saying the damage message is noted, not counted: the user
                        # was told (the custom storm formula is the user's own, no table's).
                        if DAMAGE_MESSAGE in b["said"]:
                            print(f'damaged data file {cid}: note: {b["button"]} ({b["text"]}) says the damage '
                                  f'message and goes on: {b["proceeded"][:3]}')
                            continue
                        faults["proceeds"] += 1
                        print(f'damaged data file {cid}: {b["button"]} ({b["text"]}) goes on without the damage '
                              f'message: {b["proceeded"][:3]}')
                if uses_data and len(shown) < len(line["shown"]):
                    zeros.append(cid)
                if uses_data and not line["click"]:
                    silent.append(cid)
                if not uses_data:
                    apart.append(cid)
        print(f"damaged data file: {len(apart)} calculators never open it (they compute on their own): {apart}")
        print(f"damaged data file: {len(zeros)} leave a result edit at \"0\" (not counted as computing): {zeros}")
        print(f"damaged data file: {len(silent)} say nothing on 计  算 after the message at opening: {silent}")
    print("SUMMARY damaged: " + ", ".join(f"{k} {v}" for k, v in counts.items()) + "; faults: "
          + ", ".join(f"{k} {v}" for k, v in faults.items()))
    return any(faults.values())


if __name__ == "__main__":
    sys.exit(main())
