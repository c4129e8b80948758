#!/usr/bin/env python3
"""Writes the manager's help pages and compiles them into the help file.

    makehelp.py TOPICS OUT_DIR [CHMCMD]

TOPICS is topics.txt. OUT_DIR receives "htmlhelp/" (the loose pages, which the
manager's own help window shows) and, when CHMCMD names the compiler, the compiled
help file "OK470AdminEN.chm" built from the same pages with a table of contents."""
import html
import os
import shutil
import subprocess
import sys
import tempfile

HELP_FILE = "OK470AdminEN.chm"
DEFAULT_TOPIC = "1_Admin.html"
STYLE = ("body { font-family: Tahoma, Verdana, sans-serif; font-size: 10pt; margin: 12px; }\n"
         "h1 { font-size: 14pt; color: #1f3f7f; border-bottom: 1px solid #9fb3d9; }\n"
         "p.back { font-size: 8pt; margin-top: 24px; }\n")


def read_topics(path):
    """[(file, title, [lines])] in the order of the file."""
    topics = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#") and not topics:
                continue
            if line.startswith("= "):
                name, title = (part.strip() for part in line[2:].split("|", 1))
                topics.append((name, title, []))
            elif topics:
                topics[-1][2].append(line)
    return topics


def body_html(lines):
    """Paragraphs and lists of a topic's text."""
    out, paragraph, items = [], [], []

    def flush():
        if paragraph:
            out.append("<p>%s</p>" % html.escape(" ".join(paragraph)))
            paragraph.clear()
        if items:
            out.append("<ul>\n%s\n</ul>" % "\n".join("<li>%s</li>" % html.escape(i) for i in items))
            items.clear()

    for line in lines:
        text = line.strip()
        if not text:
            flush()
        elif text.startswith("- "):
            if paragraph:
                flush()
            items.append(text[2:])
        else:
            if items:
                flush()
            paragraph.append(text)
    flush()
    return "\n".join(out)


def page_html(name, title, lines):
    back = "" if name == DEFAULT_TOPIC else '<p class="back"><a href="%s">Contents</a></p>\n' % DEFAULT_TOPIC
    return ("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<link rel=\"stylesheet\" href=\"help.css\">\n</head>\n<body>\n<h1>%s</h1>\n%s\n%s</body>\n</html>\n"
            % (html.escape(title), html.escape(title), body_html(lines), back))


def contents_html(topics):
    entries = "\n".join(
        '<LI><OBJECT type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s"></OBJECT>'
        % (html.escape(title, quote=True), name) for name, title, _ in topics)
    return ("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<BODY>\n<UL>\n%s\n</UL>\n</BODY>\n</HTML>\n"
            % entries)


def project(topics):
    files = "\n".join(["help.css"] + [name for name, _, _ in topics])
    return ("[OPTIONS]\nCompiled file=%s\nContents file=contents.hhc\nDefault topic=%s\n"
            "Title=Ortavi K470 Manager\nLanguage=0x409 English (United States)\n\n[FILES]\n%s\n"
            % (HELP_FILE, DEFAULT_TOPIC, files))


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)


def main():
    topics_path, out_dir = sys.argv[1], sys.argv[2]
    chmcmd = sys.argv[3] if len(sys.argv) > 3 else ""
    topics = read_topics(topics_path)
    if not topics or topics[0][0] != DEFAULT_TOPIC:
        sys.exit("makehelp: the first topic must be %s" % DEFAULT_TOPIC)
    loose = os.path.join(out_dir, "htmlhelp")
    os.makedirs(loose, exist_ok=True)
    write(os.path.join(loose, "help.css"), STYLE)
    for name, title, lines in topics:
        write(os.path.join(loose, name), page_html(name, title, lines))
    if not chmcmd:
        return
    # The compiler writes next to its project: build in a scratch folder, then move
    # the help file in place whole, so that a failed run leaves no half file.
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(loose):
            shutil.copy(os.path.join(loose, name), work)
        write(os.path.join(work, "contents.hhc"), contents_html(topics))
        write(os.path.join(work, "help.hhp"), project(topics))
        result = subprocess.run([chmcmd, "--no-html-scan", "help.hhp"], cwd=work, capture_output=True, text=True)
        built = os.path.join(work, HELP_FILE)
        if result.returncode != 0 or not os.path.exists(built):
            sys.exit("makehelp: %s failed:\n%s%s" % (chmcmd, result.stdout, result.stderr))
        target = os.path.join(out_dir, HELP_FILE)
        shutil.copy(built, target + ".part")
        os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
