#!/usr/bin/env python3
"""What this Linux machine can check of the macOS build, without a Mac.

1. Apple-target syntax: configures the Apple branch of the CMake project (CMAKE_SYSTEM_NAME
   Darwin, nothing built) and replays its compile database with clang++ -fsyntax-only for
   arm64-apple-macos11 and x86_64-apple-macos10.13 on libc++, against the stand-in headers of
   platform/include in place of the SDK's frameworks; glibc's headers stand in for Apple's C
   library, with the few additions libc++ and our guarded code need in
   scripts/apple-check/include. The files in scripts/apple-check/known-view-layer.txt (the
   Objective-C++ view layer and the host's editor, for which there is no AppKit here for an
   Apple target) are listed as known and not parsed. Any error fails the check.
2. glibc-only calls: every other source of that compile database, and every header beside it,
   may use a call only glibc or Linux offers only inside a guard (#if defined(__linux__) or
   __GLIBC__, or the #else of an __APPLE__ test). Any other use fails the check.

Usage: scripts/apple-check.py [syntax|glibc|all]   (JOBS=N compiles N files at once)
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-apple-check")
CHECK_DIR = os.path.join(ROOT, "scripts", "apple-check")
TARGETS = {
    # target: the folder of glibc's headers for that processor
    "arm64-apple-macos11": "/usr/include/aarch64-linux-gnu",
    "x86_64-apple-macos10.13": "/usr/include/x86_64-linux-gnu",
}

# Calls and files only glibc or the Linux kernel offer, with what macOS has instead.
GLIBC_ONLY = [
    (r"/proc/", "Linux's /proc (macOS: _NSGetExecutablePath, sysctl)"),
    (r"\bmallinfo2?\b", "glibc's heap statistics (macOS: malloc_zone_statistics)"),
    (r"<malloc\.h>", "glibc's malloc.h (macOS: <malloc/malloc.h>)"),
    (r"\bmalloc_(usable_size|trim|stats)\b", "glibc's allocator calls (macOS: malloc_size)"),
    (r"\bsched_(getcpu|setaffinity|getaffinity)\b|\bcpu_set_t\b|\bCPU_(SET|ZERO)\b",
     "Linux's processor affinity (macOS has none)"),
    (r"\bprogram_invocation(_short)?_name\b", "glibc's program name (macOS: getprogname)"),
    (r"\b(get_nprocs|gettid|pipe2|accept4|memrchr|strchrnul|secure_getenv|getauxval)\b",
     "a GNU or Linux extension"),
    (r"\b(epoll_\w+|inotify_\w+|eventfd|signalfd|timerfd_\w+|memfd_create|prctl)\b",
     "a Linux system call (macOS: kqueue and friends)"),
]


def apple_database():
    """The compile database of the Apple branch, configured afresh."""
    subprocess.run(
        ["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_SYSTEM_NAME=Darwin",
         "-DCMAKE_C_COMPILER=clang", "-DCMAKE_CXX_COMPILER=clang++",
         # Nothing is linked here, and there is no SDK to find.
         "-DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY", "-DCMAKE_OSX_SYSROOT=/"],
        check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(BUILD, "compile_commands.json")) as f:
        return json.load(f)


def relative(path):
    return os.path.relpath(path, ROOT)


def known(name):
    with open(os.path.join(CHECK_DIR, name)) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def is_known(path, known):
    return any(path == k or (k.endswith("/") and path.startswith(k)) for k in known)


def syntax_command(entry, target):
    """The entry's compile command for one processor, parsing only."""
    words = shlex.split(entry["command"])[1:]
    out = []
    i = 0
    while i < len(words):
        w = words[i]
        if w in ("-arch", "-o", "-MT", "-MF"):
            i += 2
            continue
        if w == "-Xarch_x86_64":
            if target.startswith("x86_64"):
                out.append(words[i + 1])
            i += 2
            continue
        if w in ("-c", "-MD", "-Werror", entry["file"]) or w.startswith("-mmacosx-version-min"):
            i += 1
            continue
        out.append(w)
        i += 1
    return (["clang++", "-target", target, "-fsyntax-only", "-stdlib=libc++",
             # clang's Darwin nullability macros would break glibc's declarations.
             "-U__nonnull", "-U__nullable", "-U__null_unspecified", "-D_GNU_SOURCE",
             "-I" + os.path.join(ROOT, "platform", "include"),
             "-isystem", os.path.join(CHECK_DIR, "include"),
             "-idirafter", TARGETS[target]] + out + [entry["file"]])


def check_syntax(database):
    view_layer = known("known-view-layer.txt")
    entries = [e for e in database if not is_known(relative(e["file"]), view_layer)]
    listed = sorted({relative(e["file"]) for e in database
                     if is_known(relative(e["file"]), view_layer)})
    jobs = int(os.environ.get("JOBS", os.cpu_count() or 1))
    failures = 0
    for target in TARGETS:
        def parse(entry, target=target):
            r = subprocess.run(syntax_command(entry, target), cwd=entry["directory"],
                               capture_output=True, text=True)
            return entry, r
        failed = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for entry, r in pool.map(parse, entries):
                if r.returncode != 0:
                    failed.append(relative(entry["file"]))
                    sys.stdout.write(r.stderr)
        print(f"apple-check syntax {target}: {len(entries)} files checked, {len(failed)} failed"
              + (": " + ", ".join(sorted(failed)) if failed else ""))
        failures += len(failed)
    print(f"apple-check syntax: {len(listed)} files known, not checked: Objective-C++ on "
          f"AppKit, which this machine has not for macOS (known-view-layer.txt):")
    for path in listed:
        print("  " + path)
    return failures == 0


def guarded_lines(text):
    """For each line, whether a preprocessor guard keeps it to glibc or Linux."""
    def linux(cond):
        return re.search(r"\b__linux__\b|\b__GLIBC__\b", cond) is not None

    def apple(cond):
        return re.search(r"\b__APPLE__\b", cond) is not None

    stack = []  # per open #if: [condition, in #else]
    flags = []
    for line in text.splitlines():
        d = re.match(r"\s*#\s*(ifdef|ifndef|if|elif|else|endif)\b(.*)", line)
        if d:
            kind, cond = d.group(1), d.group(2)
            if kind in ("if", "ifdef"):
                stack.append([cond, False])
            elif kind == "ifndef":
                stack.append(["!" + cond, False])
            elif kind == "elif" and stack:
                stack[-1] = [cond, False]
            elif kind == "else" and stack:
                stack[-1][1] = True
            elif kind == "endif" and stack:
                stack.pop()
        inside = any(
            (linux(cond) and not in_else and "!" not in cond)
            or (apple(cond) and (in_else != ("!" in cond)))
            for cond, in_else in stack)
        flags.append(inside)
    return flags


def check_glibc(database):
    view_layer = known("known-view-layer.txt")
    files = {e["file"] for e in database if not is_known(relative(e["file"]), view_layer)}
    for folder in {os.path.dirname(f) for f in files}:
        files.update(os.path.join(folder, n) for n in os.listdir(folder)
                     if n.endswith(".h")
                     and not is_known(relative(os.path.join(folder, n)), view_layer))
    problems = []
    for path in sorted(files):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for number, (line, guarded) in enumerate(zip(text.splitlines(), guarded_lines(text)), 1):
            code = re.sub(r"//.*", "", line) if not re.match(r"\s*(\*|/\*)", line) else ""
            for pattern, what in GLIBC_ONLY:
                if re.search(pattern, code) and not guarded:
                    problems.append(f"{relative(path)}:{number}: {what} outside a guard: "
                                    f"{line.strip()}")
    for p in problems:
        print(p)
    print(f"apple-check glibc: {len(files)} files checked, {len(problems)} unguarded calls")
    return not problems


def main():
    what = sys.argv[1] if len(sys.argv) > 1 else "all"
    if what not in ("syntax", "glibc", "all"):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    database = apple_database()
    ok = True
    if what in ("syntax", "all"):
        ok = check_syntax(database) and ok
    if what in ("glibc", "all"):
        ok = check_glibc(database) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
