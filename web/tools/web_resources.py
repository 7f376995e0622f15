#!/usr/bin/python3
"""Makes the browser's copy of the game's generated resources: every picture
that looks the same with 256 colours becomes a palette PNG (a quarter of the
bytes), and the soft background picture is packed at a quarter of its size
(the game stretches it to the screen, smoothly, as it does any picture).
Files that did not change since the last run are left alone; the stamp file
is touched when something changed, for the build to pack the folder again.

    web/tools/web_resources.py DESKTOP_RESOURCES OUT_DIR STAMP"""

import os
import shutil
import sys

from PIL import Image, ImageChops, features

# How far a palette picture may stray from the original, on a scale of 0-255:
# the mean difference per channel, and the difference that no more than one
# pixel in a thousand may pass.
MEAN_LIMIT = 2.5
RARE_LIMIT = 40
# Soft pictures (no detail finer than a few pixels) are packed this much smaller.
SOFT_PICTURES = {"textures/background.png": 4}


def premultiplied(image):
    """The picture's colours weighed by their opacity: a colour that barely
    shows counts barely."""
    image = image.convert("RGBA")
    alpha = image.getchannel("A")
    red, green, blue = (ImageChops.multiply(channel, alpha) for channel in image.split()[:3])
    return Image.merge("RGBA", (red, green, blue, alpha))


def difference(original, packed):
    """The mean and the 99.9th percentile of the largest channel difference
    (colours weighed by opacity) over the picture."""
    channels = ImageChops.difference(premultiplied(original), premultiplied(packed)).split()
    largest = channels[0]
    for channel in channels[1:]:
        largest = ImageChops.lighter(largest, channel)
    histogram = largest.histogram()
    count = sum(histogram)
    mean = sum(value * n for value, n in enumerate(histogram)) / count
    seen = 0
    for value, n in enumerate(histogram):
        seen += n
        if seen >= count * 0.999:
            return mean, value
    return mean, 255


def palette_version(image):
    """The picture with 256 colours (its transparency kept), or None when it
    does not look the same."""
    rgba = image.convert("RGBA")
    method = (Image.Quantize.LIBIMAGEQUANT if features.check_feature("libimagequant")
              else Image.Quantize.FASTOCTREE)
    packed = rgba.quantize(256, method=method)
    mean, rare = difference(rgba, packed)
    return packed if mean <= MEAN_LIMIT and rare <= RARE_LIMIT else None


def pack_picture(source, target, relative):
    image = Image.open(source)
    image.load()
    if relative in SOFT_PICTURES:
        factor = SOFT_PICTURES[relative]
        small = image.convert("RGB").resize((image.width // factor, image.height // factor),
                                            Image.Resampling.LANCZOS)
        small.save(target, optimize=True)
        return "quarter size"
    packed = palette_version(image)
    if packed is not None:
        packed.save(target, optimize=True)
        if os.path.getsize(target) < os.path.getsize(source):
            return "palette"
    shutil.copyfile(source, target)
    return "as it is"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source_root, target_root, stamp = sys.argv[1:]
    changed = False
    wanted = set()
    for folder, _, names in os.walk(source_root):
        for name in sorted(names):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, source_root).replace(os.sep, "/")
            target = os.path.join(target_root, relative)
            wanted.add(os.path.normpath(target))
            if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if name.endswith(".png"):
                how = pack_picture(source, target, relative)
                print("web: %s %s (%d KB, was %d KB)" % (relative, how,
                      os.path.getsize(target) // 1024, os.path.getsize(source) // 1024))
            else:
                shutil.copyfile(source, target)
            changed = True
    # What the desktop no longer makes goes from the copy too.
    for folder, _, names in os.walk(target_root):
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)
                changed = True
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as out:
            out.write("packed\n")


if __name__ == "__main__":
    main()
