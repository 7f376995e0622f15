#!/usr/bin/python3
"""Writes the folder a web server hosts: the page's own files (web/page), the
game's (index.js, index.wasm, index.data from the build), the icons made from
the game's art, the offline worker stamped with the build's version, and a
brotli (.br) and a gzip (.gz) copy of each file that compresses. Nothing
else: the folder is emptied first.

    web/tools/make_dist.py GAME_DIR RESOURCES DIST"""

import gzip
import hashlib
import os
import shutil
import subprocess
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(os.path.dirname(HERE), "page")
PAGE_FILES = ["index.html", "page.js", "page.css", "manifest.webmanifest"]
GAME_FILES = ["index.js", "index.wasm", "index.data"]
# Already compressed: no .br or .gz copy.
PACKED_KINDS = (".png", ".ico")
# The icon: a picture cube of the game's first sheet (the red apple) on its
# background, with the corners a launcher rounds itself.
ICON_SHEET, ICON_CELL, SHEET_COLUMNS = "textures/sheet1.png", 0, 8


def icon(resources, size, inset):
    """The game's icon at size pixels; inset is the share of the side kept
    clear of the picture (a maskable icon keeps the middle 80 % safe)."""
    background = Image.open(os.path.join(resources, "textures/background.png")).convert("RGB")
    side = min(background.size)
    left, top = (background.width - side) // 2, (background.height - side) // 2
    result = background.crop((left, top, left + side, top + side)).resize(
        (size, size), Image.Resampling.LANCZOS).convert("RGBA")
    tile = Image.open(os.path.join(resources, "textures/cube_tile.png")).convert("RGBA")
    sheet = Image.open(os.path.join(resources, ICON_SHEET)).convert("RGBA")
    cell = sheet.width // SHEET_COLUMNS
    column, row = ICON_CELL % SHEET_COLUMNS, ICON_CELL // SHEET_COLUMNS
    picture = sheet.crop((column * cell, row * cell, (column + 1) * cell, (row + 1) * cell))
    tile_side = int(size * (1 - 2 * inset))
    tile = tile.resize((tile_side, tile_side), Image.Resampling.LANCZOS)
    offset = (size - tile_side) // 2
    result.alpha_composite(tile, (offset, offset))
    picture_side = int(tile_side * 0.72)
    picture = picture.resize((picture_side, picture_side), Image.Resampling.LANCZOS)
    result.alpha_composite(picture, ((size - picture_side) // 2, (size - picture_side) // 2))
    return result


def rounded(image):
    """The icon with rounded corners, for a tab or a home screen that shows it as it is."""
    mask = Image.new("L", image.size, 0)
    radius = image.width // 5
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, image.width - 1, image.height - 1), radius, fill=255)
    result = image.copy()
    result.putalpha(mask)
    return result


def write_icons(resources, dist):
    plain = icon(resources, 512, 0.12)
    for size in (180, 192, 512):
        rounded(plain.resize((size, size), Image.Resampling.LANCZOS)).save(
            os.path.join(dist, "icon-%d.png" % size), optimize=True)
    icon(resources, 512, 0.2).convert("RGB").save(os.path.join(dist, "icon-maskable-512.png"),
                                                  optimize=True)
    rounded(plain).save(os.path.join(dist, "favicon.ico"), sizes=[(16, 16), (32, 32), (48, 48)])


def compress(path):
    """Writes path.br and path.gz beside the file where they are smaller."""
    with open(path, "rb") as source:
        data = source.read()
    packed = gzip.compress(data, 9, mtime=0)
    if len(packed) < len(data) * 0.95:
        with open(path + ".gz", "wb") as out:
            out.write(packed)
    subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)
    if os.path.getsize(path + ".br") >= len(data) * 0.95:
        os.remove(path + ".br")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    game, resources, dist = sys.argv[1:]
    shutil.rmtree(dist, ignore_errors=True)
    os.makedirs(dist)
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(PAGE, name), os.path.join(dist, name))
    for name in GAME_FILES:
        shutil.copyfile(os.path.join(game, name), os.path.join(dist, name))
    write_icons(resources, dist)

    # The worker's version is the files' own: any change makes a new one.
    files = sorted(os.listdir(dist))
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(dist, name), "rb") as source:
            version.update(name.encode() + b"\0" + source.read())
    with open(os.path.join(PAGE, "sw.js")) as source:
        worker = source.read()
    worker = worker.replace("'@VERSION@'", "'%s'" % version.hexdigest()[:16])
    worker = worker.replace("['@FILES@']", "[%s]" % ", ".join("'%s'" % name for name in files))
    with open(os.path.join(dist, "sw.js"), "w") as out:
        out.write(worker)

    for name in sorted(os.listdir(dist)):
        if not name.endswith(PACKED_KINDS):
            compress(os.path.join(dist, name))
    total = sum(os.path.getsize(os.path.join(dist, name)) for name in os.listdir(dist)
                if not name.endswith((".br", ".gz")))
    print("web: %s (%d files, %d KB before compression)" % (dist, len(files) + 1, total // 1024))


if __name__ == "__main__":
    main()
