#!/usr/bin/python3
"""Reads the built user guide back as text (pdftotext for the PDF, the text of the HTML) and checks that every
worked example in it is what the keln tool and the example programs print now.

The examples are those the build ran (examples.list in the guide's build folder: an id and keln's arguments a
line). Each is run again here, in the same folder, and its command line followed by everything it printed
must appear in the guide word for word. Only a page break may come between two words of a listing: the
page's footer, the form feed, and the next page's header are skipped there, nothing else."""
import argparse
import html.parser
import subprocess
import sys

PAGE_BREAK = "\f"
RUNNING_TEXT = 15  # words a footer or header may have around a page break


def pdf_words(pdftotext, pdf):
    text = subprocess.run([pdftotext, "-layout", "-enc", "UTF-8", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    words = []
    for page in text.split(PAGE_BREAK):
        words += page.split() + [PAGE_BREAK]
    return words


class _Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        self.skip += tag in ("style", "script")
        self.parts.append(" ")

    def handle_endtag(self, tag):
        self.skip -= tag in ("style", "script")
        self.parts.append(" ")

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def html_words(path):
    parser = _Text()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    return "".join(parser.parts).split()


def match_at(doc, i, expected):
    """How many words of `expected` follow from doc[i] on, allowing only page breaks between them."""
    j = 0
    while j < len(expected):
        if i < len(doc) and doc[i] == expected[j]:
            i, j = i + 1, j + 1
            continue
        brk = next((k for k in range(i, min(i + RUNNING_TEXT, len(doc))) if doc[k] == PAGE_BREAK), None)
        if brk is None:
            return j
        resume = next((k for k in range(brk + 1, min(brk + 1 + RUNNING_TEXT, len(doc)))
                       if doc[k] == expected[j]), None)
        if resume is None:
            return j
        i = resume
    return j


def check(doc, name, command, printed):
    expected = command + printed.split()
    best = 0
    for i in range(len(doc)):
        if doc[i] == command[0]:
            best = max(best, match_at(doc, i, expected))
            if best == len(expected):
                return True
    print(f"{name}: the guide does not show what `{' '.join(command)}` prints now; it differs at word "
          f"{best + 1}, {expected[best]!r}:\n{printed}", file=sys.stderr)
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--form", choices=["pdf", "html"], required=True)
    ap.add_argument("--pdftotext", required=True)
    ap.add_argument("--keln", required=True)
    ap.add_argument("--dir", required=True, help="the guide's build folder, with examples.list")
    ap.add_argument("--program", nargs=2, action="append", default=[], metavar=("ID", "PATH"))
    ap.add_argument("pdf")
    ap.add_argument("html")
    a = ap.parse_args()

    doc = pdf_words(a.pdftotext, a.pdf) if a.form == "pdf" else html_words(a.html)
    runs = []
    with open(f"{a.dir}/examples.list", encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            runs.append((fields[0], ["$", "keln"] + fields[1:], [a.keln] + fields[1:]))
    for ident, path in a.program:
        runs.append((ident, ["$", f"./{ident}"], [path]))
    if not runs:
        print("examples.list names no example", file=sys.stderr)
        return 1

    failed = 0
    for ident, command, argv in runs:
        done = subprocess.run(argv, cwd=a.dir, capture_output=True, text=True)
        if done.returncode == 2:
            print(f"{ident}: {' '.join(argv)} refused its arguments: {done.stderr}", file=sys.stderr)
            failed += 1
            continue
        failed += not check(doc, ident, command, done.stdout + done.stderr)
    print(f"{len(runs) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
