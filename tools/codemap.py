#!/usr/bin/env python3
"""Figures of the code's shape, for a restructuring's before-and-after notes.

    python3 tools/codemap.py [source root]      (default: the tree this script is in)

Prints the largest source files and classes, the lines per folder, and the include graph's
faults: circles between units, arrows that point up the layering, and includes from one
calculator family into another (calculators/common/ is what the families share, not a family of
its own). Only the program's own folders are read (not tests, tools, bench or data). Lists every
fault it counts, so a figure can be traced to its lines.

Layers, lowest first: engine, settings, ui, framework, calculators and online, app. A file may
include its own layer or a lower one. The formula routines of the calculators (UnitNNNNNFunc,
*Routine, and the other files the build puts into the headless core) sit with the core: they
may include engine and settings only. A unit is a header with its source file(s); two units
that include each other, directly or round a longer path, form a circle; headers that do so
are counted apart (with #pragma once, one of them then sees the other half-declared).
"""

import os
import re
import sys
from collections import defaultdict

FOLDERS = ["engine", "settings", "ui", "framework", "online", "app", "calculators"]
LAYER = {"engine": 0, "settings": 1, "ui": 2, "framework": 3, "calculators": 4, "online": 4, "app": 5}
# Where "Foo.h" is looked for after the including file's own folder (the build's include path).
SEARCH = ["", "engine", "settings", "framework", "ui", "online"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
CLASS = re.compile(r"^(?:class|struct)\s+(?:\w+\s+)?(T\w+|\w+)\s*(?:final\s*)?(?::[^{;]*)?\{", re.M)


def sources(root):
    out = []
    for top in FOLDERS:
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    out.append(os.path.relpath(os.path.join(d, f), root))
    return sorted(out)


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def resolve(root, src, name, known):
    for base in [os.path.dirname(src)] + SEARCH:
        cand = os.path.normpath(os.path.join(base, name))
        if cand in known:
            return cand
    return None


def core_routine_files(root):
    """Files the build compiles into the headless core from calculators/Calculators.cmake."""
    text = read(root, "calculators/Calculators.cmake")
    core = set(re.findall(r"(calculators/[^\s)]+)", text.split("set(CALC_FORM_SOURCES")[0]))
    for m in re.finditer(r"^mervox_calculator(\w*)\((\w+) (\d{5})\)", text, re.M):
        if m.group(1) != "_without_routine":
            core.add("calculators/%s/Unit%sFunc.h" % (m.group(2), m.group(3)))
            core.add("calculators/%s/Unit%sFunc.cpp" % (m.group(2), m.group(3)))
    return core


def layer_of(path, core):
    top = path.split("/")[0]
    if path in core:
        return LAYER["settings"]
    return LAYER[top]


def family(path):
    parts = path.split("/")
    return parts[1] if parts[0] == "calculators" and len(parts) > 2 else None


def unit(path):
    return os.path.splitext(path)[0]


def circles(edges):
    """Strongly connected components with more than one unit (Tarjan, iterative)."""
    index, low, on, stack, out, counter = {}, {}, set(), [], [], [0]
    nodes = sorted(set(edges) | {v for vs in edges.values() for v in vs})
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            nxt = next(it, None)
            if nxt is not None:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                elif nxt in on:
                    low[v] = min(low[v], index[nxt])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1:
                    out.append(sorted(comp))
    return out


def block_end(text, i):
    """Index of the brace that closes the one at text[i]."""
    depth = 0
    while i < len(text):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                break
        i += 1
    return i


def class_sizes(root, files, texts):
    """Lines of each class: its body in the header plus its member definitions in the sources."""
    sizes = defaultdict(int)
    for path in files:
        text = texts[path]
        for m in CLASS.finditer(text):
            i = block_end(text, m.end() - 1)
            sizes[m.group(1)] += text.count("\n", m.start(), i) + 1
        # Out-of-class member definitions: "Ret Class::name(...) ... {" at the start of a line.
        for m in re.finditer(r"^[^\s#/][^;{}()]*?\b(\w+)::~?\w+\s*\([^;]*?\)[^;{]*\{", text, re.M):
            i = block_end(text, m.end() - 1)
            if m.group(1)[0] == "T" or m.group(1) in sizes:
                sizes[m.group(1)] += text.count("\n", m.start(), i) + 1
    return sizes


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files = sources(root)
    known = set(files)
    texts = {f: read(root, f) for f in files}
    core = core_routine_files(root)

    nlines = {f: texts[f].count("\n") for f in files}
    print("largest files:")
    for f in sorted(files, key=lambda f: -nlines[f])[:5]:
        print("  %6d  %s" % (nlines[f], f))
    sizes = class_sizes(root, files, texts)
    print("largest classes (lines of body and member definitions):")
    for c in sorted(sizes, key=lambda c: -sizes[c])[:5]:
        print("  %6d  %s" % (sizes[c], c))
    per_folder = defaultdict(int)
    for f in files:
        per_folder[f.split("/")[0]] += nlines[f]
    print("lines per folder: " + ", ".join("%s %d" % (k, per_folder[k]) for k in FOLDERS))

    edges, header_edges, upward, cross, unresolved = defaultdict(set), defaultdict(set), [], [], []
    for f in files:
        for name in INCLUDE.findall(texts[f]):
            to = resolve(root, f, name, known)
            if to is None:
                unresolved.append((f, name))
                continue
            if unit(to) != unit(f):
                edges[unit(f)].add(unit(to))
            if f.endswith(".h"):
                header_edges[f].add(to)
            if layer_of(to, core) > layer_of(f, core):
                upward.append((f, to))
            a, b = family(f), family(to)
            if a and b and a != b and "common" not in (a, b):
                cross.append((f, to))

    found = circles(edges)
    print("include circles between units (a header with its sources): %d" % len(found))
    for c in found:
        print("  " + " <-> ".join(c))
    found = circles(header_edges)
    print("include circles between headers alone: %d" % len(found))
    for c in found:
        print("  " + " <-> ".join(c))
    print("upward arrows: %d" % len(upward))
    for f, to in upward:
        print("  %s -> %s" % (f, to))
    print("cross-family includes: %d" % len(cross))
    for f, to in cross:
        print("  %s -> %s" % (f, to))
    if unresolved:
        print("includes not found among the program's files: %d" % len(unresolved))
        for f, name in unresolved:
            print("  %s: %s" % (f, name))


if __name__ == "__main__":
    main()
