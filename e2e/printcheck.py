# SPDX-FileCopyrightText: 2026 Kestrune Development
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Finding the PDF that the cups-pdf queue writes, and checking that it shows a screen."""

import os
import pwd
import re
import subprocess
import tempfile

from harness import CheckFailed, check, wait_until


def _lpstat(*argv):
    try:
        return subprocess.run(["lpstat", *argv], capture_output=True, text=True,
                              timeout=10).stdout
    except (OSError, subprocess.TimeoutExpired):
        return ""


def default_pdf_destination():
    """The name of CUPS' default destination when it is a cups-pdf queue, else None: a
    test never prints on paper."""
    match = re.search(r"system default destination: (\S+)", _lpstat("-d"))
    if not match:
        return None
    device = _lpstat("-v", match.group(1))
    return match.group(1) if re.search(r": cups-pdf:", device) else None


def destination_for_print_step():
    """The cups-pdf queue a test's print step prints to, or None when the step is left out:
    without such a default destination, except under CI, where scripts/test.sh sets one up."""
    destination = default_pdf_destination()
    if not destination:
        check(os.environ.get("CI") != "true",
              "the default printer is no cups-pdf queue: under CI scripts/test.sh sets one up")
        print("print step left out: CUPS' default destination is no cups-pdf queue")
    return destination


def pdf_folders():
    """Where cups-pdf puts the jobs of this user: its Out folder (~/PDF of the job's user)
    or, for jobs it counts as anonymous, the AnonDirName folder."""
    folders = []
    if os.environ.get("WORDMERE_PDF_DIR"):
        folders.append(os.environ["WORDMERE_PDF_DIR"])
    folders.append(os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF"))
    folders.append("/var/spool/cups-pdf/ANONYMOUS")
    return folders


def pdf_snapshot():
    seen = {}
    for folder in pdf_folders():
        try:
            for name in os.listdir(folder):
                if name.lower().endswith(".pdf"):
                    path = os.path.join(folder, name)
                    seen[path] = os.stat(path).st_mtime_ns
        except OSError:
            pass
    return seen


def _complete_pdf(path):
    result = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    return result.returncode == 0 and "Pages:" in result.stdout


def wait_new_pdf(before, title, timeout=90):
    """The newest PDF of a job named title that appeared or changed since the snapshot,
    once it is complete. cups-pdf names its files after the job, blanks made underscores."""
    stem = title.replace(" ", "_")

    def new_complete_pdf():
        fresh = [(mtime, path) for path, mtime in pdf_snapshot().items()
                 if before.get(path) != mtime and os.path.basename(path).startswith(stem)]
        for _, path in sorted(fresh, reverse=True):
            if _complete_pdf(path):
                return path
        return None

    return wait_until("the printed PDF to arrive", new_complete_pdf, timeout, interval=0.25)


def _magick(*argv):
    result = subprocess.run(list(argv), capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout, result.stderr


def _trimmed(source, target):
    code, _, err = _magick("convert", source, "-flatten", "-fuzz", "8%", "-trim", "+repage",
                           target)
    check(code == 0, f"convert -trim failed on {source}: {err}")
    code, out, _ = _magick("identify", "-format", "%w %h", target)
    width, height = (int(value) for value in out.split())
    return width, height


def check_pdf_shows(pdf, screenshot, keep_png):
    """The PDF has one page, and that page shows the screen of the screenshot, scaled to fit:
    the page's content, cut to its inked part, matches the screenshot's inked part."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    check(pages == 1, f"the print has {pages} pages, not one")
    with tempfile.TemporaryDirectory() as folder:
        base = os.path.join(folder, "page")
        subprocess.run(["pdftoppm", "-r", "100", "-png", "-singlefile", pdf, base], check=True,
                       timeout=60)
        page = base + ".png"
        subprocess.run(["cp", page, keep_png], check=True)
        page_size = _magick("identify", "-format", "%w %h", page)[1].split()
        code, mean, _ = _magick("convert", page, "-colorspace", "Gray", "-format", "%[fx:mean]",
                                "info:")
        check(float(mean) < 0.9995, "the printed page is blank")

        printed_size = _trimmed(page, os.path.join(folder, "printed.png"))
        screen_size = _trimmed(screenshot, os.path.join(folder, "screen.png"))
        printed_ratio = printed_size[0] / printed_size[1]
        screen_ratio = screen_size[0] / screen_size[1]
        check(abs(printed_ratio - screen_ratio) / screen_ratio < 0.05,
              f"the printed content is {printed_size[0]}x{printed_size[1]}, the screen's "
              f"{screen_size[0]}x{screen_size[1]}: not the same shape")
        check(printed_size[0] > int(page_size[0]) * 0.3,
              f"the printed content is only {printed_size[0]} of {page_size[0]} pixels wide")
        compare_size = f"{min(printed_size[0], screen_size[0], 400)}x" \
                       f"{min(printed_size[1], screen_size[1], 400)}!"
        # Blurred by a pixel, so that the printer's and the screen's rounding of edges to
        # pixels (a one-pixel shift of a line of text) count for little, and what is drawn for
        # much: the page against its screen is some 0.07, against another screen some 0.5.
        for name in ("printed", "screen"):
            path = os.path.join(folder, name + ".png")
            _magick("convert", path, "-resize", compare_size, "-colorspace", "Gray", "-blur",
                    "0x1", path)
        code, _, err = _magick("compare", "-metric", "RMSE", os.path.join(folder, "printed.png"),
                               os.path.join(folder, "screen.png"), "null:")
        match = re.search(r"\(([0-9.e-]+)\)", err)
        if not match:
            raise CheckFailed(f"compare failed: {err}")
        difference = float(match.group(1))
        check(difference < 0.12,
              f"the printed page does not look like the screen (RMSE {difference:.3f})")
        return difference

