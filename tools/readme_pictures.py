#!/usr/bin/env python3
"""The README's pictures and the commands that draw them.

Every picture under docs/ is shown or linked by README.md, and each is drawn by a command the
README states beside it, in backticks: `build/<program> ...` or `VAR=value build/<program> ...`,
writing under docs/. This script runs every such command and checks that it exits 0 and that
together they write every picture the README shows, each a PNG of the size of the committed one.

  python3 tools/readme_pictures.py --check [--build-dir build]   # draws into a scratch folder
  python3 tools/readme_pictures.py --write [--build-dir build]   # draws over docs/ itself

Exit code 0 when all is well, 1 with the faults listed.
"""
import argparse
import concurrent.futures
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINK = re.compile(r"\]\((docs/[^)\s]+\.png)\)")
SPAN = re.compile(r"`([^`\n]+)`")
ENV = re.compile(r"^[A-Z_][A-Z0-9_]*=")


def png_size(path):
    """Width and height of a PNG, or None when the file is no PNG."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def readme_links(text):
    return sorted(set(LINK.findall(text)))


def readme_commands(text):
    """The backticked commands that run a built program and write under docs/."""
    out = []
    for span in SPAN.findall(text):
        try:
            words = shlex.split(span)
        except ValueError:
            continue
        i = 0
        while i < len(words) and ENV.match(words[i]):
            i += 1
        if i >= len(words) or not words[i].startswith("build/"):
            continue
        if any(w == "docs" or w.startswith("docs/") or w.endswith("=docs") or "=docs/" in w for w in words):
            out.append(span)
    return list(dict.fromkeys(out))


def docs_pngs():
    found = []
    for base, _, files in os.walk(os.path.join(ROOT, "docs")):
        for f in files:
            if f.endswith(".png"):
                found.append(os.path.relpath(os.path.join(base, f), ROOT))
    return sorted(found)


def prepare(command, build_dir, out_root):
    """The command's argument list and environment, its docs paths moved under out_root."""
    words = shlex.split(command)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

    def move(path):
        if not (path == "docs" or path.startswith("docs/")):
            return path
        moved = os.path.join(out_root, path)
        os.makedirs(moved if not path.endswith(".png") else os.path.dirname(moved), exist_ok=True)
        return moved

    args = []
    for w in words:
        if not args and ENV.match(w):
            name, value = w.split("=", 1)
            env[name] = move(value)
            continue
        if not args:
            w = os.path.join(build_dir, w[len("build/"):])
        args.append(move(w))
    return args, env


def run(command, build_dir, out_root, timeout):
    args, env = prepare(command, build_dir, out_root)
    # Each command gets a temporary folder of its own: the tools keep their scratch profiles there.
    with tempfile.TemporaryDirectory(prefix="qx-readme-") as scratch:
        env["TMPDIR"] = scratch
        try:
            done = subprocess.run(args, cwd=ROOT, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=timeout)
        except FileNotFoundError:
            return f"`{command}`: {args[0]} is not built"
        except subprocess.TimeoutExpired:
            return f"`{command}`: still running after {timeout} s"
    if done.returncode != 0:
        tail = done.stderr.decode(errors="replace").strip().splitlines()[-3:]
        return f"`{command}`: exit code {done.returncode}" + "".join("\n    " + t for t in tail)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true", help="draw into a scratch folder and compare")
    mode.add_argument("--write", action="store_true", help="draw over docs/")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=120, help="seconds one command may take")
    opts = parser.parse_args()
    build_dir = os.path.abspath(opts.build_dir)

    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    links = readme_links(text)
    commands = readme_commands(text)
    faults = []
    if not commands:
        faults.append("the README states no picture command")
    committed = docs_pngs()
    for path in committed:
        if path not in links:
            faults.append(f"{path} is under docs/ but the README neither shows nor links it")
    for path in links if not opts.write else []:
        if not os.path.exists(os.path.join(ROOT, path)):
            faults.append(f"the README links {path}, which is not in the tree")

    out_root = ROOT if opts.write else tempfile.mkdtemp(prefix="qx-readme-pictures-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
            for fault in pool.map(lambda c: run(c, build_dir, out_root, opts.timeout), commands):
                if fault:
                    faults.append(fault)
        for path in links:
            drawn = os.path.join(out_root, path)
            size = png_size(drawn)
            if size is None:
                faults.append(f"no command the README states draws {path}")
                continue
            want = png_size(os.path.join(ROOT, path))
            if not opts.write and want and size != want:
                faults.append(f"{path} is drawn {size[0]}x{size[1]}, the committed one is {want[0]}x{want[1]}")
    finally:
        if not opts.write:
            shutil.rmtree(out_root, ignore_errors=True)

    for fault in faults:
        print("FAULT:", fault)
    print(f"{len(commands)} commands, {len(links)} pictures, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
