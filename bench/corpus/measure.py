#!/usr/bin/env python3
"""Builds a document from every file of the corpus (bench/corpus/files, where
each came from is in SOURCES) and prints, for each, what a reader would judge:

  built       whether selfdoc build made a document of it
  widest      the widest row of the document as the viewer shows it
  similar     for Markdown, how well its words match `pandoc -f gfm -t plain`
              (Dice's coefficient over the two bags of words, addresses left
              out of both and links unnumbered (--links none); a code line
              folded over rows counts as one; pandoc's text goes through the
              same code page as the document's, so a character that became
              another is no difference here)
  via html    the same against pandoc's text made through HTML (gfm to html,
              html to plain): pandoc's plain text drops raw HTML and all the
              text inside it, which GitHub shows, and this way keeps it
  question    the share of the document's characters that became '?' (more
              '?' than the source holds, over the document's non-blank
              characters)

    bench/corpus/measure.py [--selfdoc build/app/selfdoc] [--pandoc pandoc]

Not part of `make test`: pandoc is a test package, and the figures are a
measurement to read, not a pass or a failure.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FILES = os.path.join(HERE, "files")
ADDRESS = re.compile(r"\S*://\S*|\bwww\.\S+|\bmailto:\S+|\S+@\S+\.\w+")
WORD = re.compile(r"\w+")
FOLDED_AT_BLANK = re.compile(r" +»\n *")
FOLDED_IN_WORD = re.compile(r"»\n *")


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, **kwargs)


def document_text(selfdoc, path, scratch, extra=()):
    """The text of the document built from path, its notes, and whether it built."""
    document = os.path.join(scratch, "doc")
    built = run([selfdoc, "build", path, "-o", document, *extra])
    if built.returncode != 0:
        return None, built.stderr.decode("utf-8", "replace")
    text = run([selfdoc, "text", document], check=True).stdout.decode("utf-8")
    return text, built.stderr.decode("utf-8", "replace")


def words(text, ours):
    if ours:
        # A code line folded over rows is one line again: cut inside a word, a
        # row ends in the mark right after it; broken at a blank, in blanks.
        text = FOLDED_AT_BLANK.sub(" ", text)
        text = FOLDED_IN_WORD.sub("", text)
    text = ADDRESS.sub(" ", text)
    return collections.Counter(w.lower() for w in WORD.findall(text))


def dice(a, b):
    shared = sum((a & b).values())
    total = sum(a.values()) + sum(b.values())
    return 1.0 if total == 0 else 2.0 * shared / total


def pandoc_words(selfdoc, pandoc, path, scratch, via_html=False):
    if via_html:
        html = run([pandoc, "-f", "gfm", "-t", "html", path], check=True).stdout
        plain = run([pandoc, "-f", "html", "-t", "plain", "--wrap=none"], input=html, check=True).stdout
    else:
        plain = run([pandoc, "-f", "gfm", "-t", "plain", "--wrap=none", path], check=True).stdout
    # Addresses left out before the text is wrapped: one too long for a row
    # would leave its cut-off end as words.
    plain = ADDRESS.sub(" ", plain.decode("utf-8")).encode("utf-8")
    as_text = os.path.join(scratch, "pandoc.txt")
    with open(as_text, "wb") as out:
        out.write(plain)
    # Wrapped as any text is: rows break between words, which words do not see.
    text, notes = document_text(selfdoc, as_text, scratch, ["--format", "text"])
    if text is None:
        sys.exit(f"{path}: pandoc's text did not build: {notes}")
    return words(text, ours=False)


def question_share(source, text):
    added = max(0, text.count("?") - source.count("?"))
    characters = sum(1 for c in text if not c.isspace())
    return added / characters if characters else 0.0


def measure(selfdoc, pandoc, name, scratch):
    path = os.path.join(FILES, name)
    with open(path, encoding="utf-8") as f:
        source = f.read()
    text, notes = document_text(selfdoc, path, scratch)
    if text is None:
        return {"name": name, "built": False, "notes": notes}
    # The words compared are the text's without the links' numbers and their
    # list of addresses, as --links none shows it.
    unnumbered, _ = document_text(selfdoc, path, scratch, ["--links", "none"])
    row = {
        "name": name,
        "built": True,
        "widest": max((len(line) for line in text.split("\n")), default=0),
        "question": question_share(source, text),
        "similar": None,
        "via_html": None,
    }
    if name.endswith(".md"):
        ours = words(unnumbered, ours=True)
        row["similar"] = dice(ours, pandoc_words(selfdoc, pandoc, path, scratch))
        row["via_html"] = dice(ours, pandoc_words(selfdoc, pandoc, path, scratch, via_html=True))
    return row


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--selfdoc", default="build/app/selfdoc")
    parser.add_argument("--pandoc", default="pandoc")
    args = parser.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as scratch:
        for name in sorted(os.listdir(FILES)):
            rows.append(measure(args.selfdoc, args.pandoc, name, scratch))
    print(f"{'file':24} {'built':5} {'widest':>6} {'similar':>7} {'via html':>8} {'?':>7}")
    for r in rows:
        if not r["built"]:
            print(f"{r['name']:24} {'no':5}  {r['notes'].strip()}")
            continue
        similar = "" if r["similar"] is None else f"{r['similar']:.3f}"
        via_html = "" if r["via_html"] is None else f"{r['via_html']:.3f}"
        print(f"{r['name']:24} {'yes':5} {r['widest']:6} {similar:>7} {via_html:>8} {100 * r['question']:6.2f}%")
    for key, label in (("similar", "pandoc's plain text"), ("via_html", "pandoc's text through HTML")):
        scores = sorted(r[key] for r in rows if r.get(key) is not None)
        if scores:
            print(f"against {label}: {len(scores)} Markdown files, median {scores[len(scores) // 2]:.3f}, "
                  f"least {scores[0]:.3f}, below 0.95: {sum(s < 0.95 for s in scores)}")
    failed = [r["name"] for r in rows if not r["built"] or r["widest"] > 80]
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
