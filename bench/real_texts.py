#!/usr/bin/env python3
"""Builds a document from every real text on this machine and counts the outcome.

The texts: every text file under /usr/share/doc and /usr/share/common-licenses
(gzip-compressed ones unpacked first, their name without .gz deciding the
format), and every Markdown file (*.md, *.markdown) outside /work, /farm, /proc, /sys
and /tmp. Each is built with the builder's defaults and, for comparison, with
--format raw, which is how texts were built before the builder read them as
text. A built document passes when every line fits 80 columns.

    bench/real_texts.py [--selfdoc build/app/selfdoc] [--jobs 4] [--show 10]

Not part of `make test`: it reads the whole machine and takes a minute or two.
"""
import argparse
import collections
import concurrent.futures
import gzip
import os
import struct
import subprocess
import sys
import tempfile

TEXT_ROOTS = ["/usr/share/doc", "/usr/share/common-licenses"]
SKIPPED = ["/work", "/farm", "/proc", "/sys", "/tmp", "/dev", "/run"]
TRAILER = b"SELFDOC1"


def text_files():
    paths = []
    for root in TEXT_ROOTS:
        for folder, _, names in os.walk(root):
            paths += [os.path.join(folder, name) for name in names]
    return sorted(p for p in paths if os.path.isfile(p))


def markdown_files():
    found = []
    for folder, dirs, names in os.walk("/"):
        dirs[:] = [d for d in dirs if os.path.join(folder, d) not in SKIPPED]
        for name in names:
            if name.lower().endswith((".md", ".markdown")):
                path = os.path.join(folder, name)
                if os.path.isfile(path) and not os.path.islink(path):
                    found.append(path)
    return sorted(found)


def mime_types(paths):
    """file(1)'s MIME type of each path, in one run."""
    with tempfile.NamedTemporaryFile("w", delete=False) as listing:
        listing.write("\n".join(paths) + "\n")
    out = subprocess.run(["file", "-b", "--mime-type", "-f", listing.name],
                         capture_output=True, text=True, check=True).stdout.splitlines()
    os.unlink(listing.name)
    return dict(zip(paths, out))


def is_text(data):
    kind = subprocess.run(["file", "-b", "--mime-type", "-"], input=data[:65536],
                          capture_output=True, check=True).stdout.decode().strip()
    return kind.startswith("text/")


def widest_line(document):
    """The widest line of a built document, tabs as 8 columns; None if unreadable."""
    if len(document) < 16 or document[-16:-8] != TRAILER:
        return None
    length = struct.unpack("<I", document[-8:-4])[0]
    image = document[-16 - length:-16]
    at, widest = 0x2A, 0
    while at < len(image):
        record = image[at + 1:at + 1 + image[at]]
        widest = max(widest, len(record) + 7 * record.count(9))
        at += 1 + image[at]
    return widest


def build(selfdoc, source, name, raw, work):
    """(outcome, detail): outcome is built, wide, refused; detail the first error line."""
    out = os.path.join(work, "doc")
    command = [selfdoc, "build", source, "-o", out] + (["--format", "raw"] if raw else [])
    done = subprocess.run(command, capture_output=True)
    err = done.stderr.decode("utf-8", "replace")
    if done.returncode != 0:
        return "refused", err.strip().splitlines()[0] if err.strip() else "exit %d" % done.returncode, err
    with open(out, "rb") as f:
        widest = widest_line(f.read())
    os.unlink(out)
    return ("built" if widest is not None and widest <= 80 else "wide"), "widest %s" % widest, err


def measure(selfdoc, path, compressed):
    with tempfile.TemporaryDirectory() as work:
        source = path
        name = os.path.basename(path)
        if compressed:
            name = name[:-3]
            source = os.path.join(work, name)
            with open(source, "wb") as f:
                f.write(gzip.open(path).read())
        new = build(selfdoc, source, name, False, work)
        old = build(selfdoc, source, name, True, work)
    notes = new[2]
    return {
        "path": path,
        "markdown": name.lower().endswith((".md", ".markdown")),
        "new": new[:2],
        "old": old[:2],
        "replaced": "replaced" in notes,
        "guessed": "read as Windows-1252" in notes,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--selfdoc", default="build/app/selfdoc")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--show", type=int, default=10, help="failures to list")
    args = parser.parse_args()
    selfdoc = os.path.abspath(args.selfdoc)

    candidates = text_files()
    kinds = mime_types(candidates)
    plain = [p for p in candidates if kinds.get(p, "").startswith("text/")]
    packed = []
    for p in candidates:
        if kinds.get(p) == "application/gzip":
            try:
                if is_text(gzip.open(p).read()):
                    packed.append(p)
            except (OSError, EOFError):
                pass
    markdown = [p for p in markdown_files() if not any(p.startswith(r) for r in TEXT_ROOTS)]
    jobs = [(p, False) for p in plain + markdown] + [(p, True) for p in packed]

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda job: measure(selfdoc, *job), jobs))

    groups = collections.OrderedDict([
        ("text files under %s" % " and ".join(TEXT_ROOTS), [r for r in results if r["path"] in set(plain)]),
        ("gzip-compressed text files there, unpacked", [r for r in results if r["path"] in set(packed)]),
        ("Markdown files elsewhere on the machine", [r for r in results if r["path"] in set(markdown)]),
    ])
    print("| texts | files | built, no line over 80 | refused | wider than 80 | with replacements "
          "| read as Windows-1252 | before (--format raw): built within 80 / refused / wider |")
    print("|---|---:|---:|---:|---:|---:|---:|---|")
    for title, rows in groups.items():
        count = collections.Counter(r["new"][0] for r in rows)
        old = collections.Counter(r["old"][0] for r in rows)
        print("| %s | %d | %d | %d | %d | %d | %d | %d / %d / %d |" % (
            title, len(rows), count["built"], count["refused"], count["wide"],
            sum(r["replaced"] for r in rows), sum(r["guessed"] for r in rows),
            old["built"], old["refused"], old["wide"]))
    failures = [r for r in results if r["new"][0] != "built"]
    for r in failures[:args.show]:
        print("%s: %s: %s" % (r["path"], r["new"][0], r["new"][1]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
