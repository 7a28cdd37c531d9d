#!/usr/bin/env python3
"""stage_assets.py SRC DEST TEXTS...: the game's assets as the web build packs them.

DEST gets a copy of SRC without what the browser never reads (the layouts' JSON, which the
level tools edit), with each font cut down to the characters the
game can show: printable ASCII (numbers, names, the runner's texts) and every other character
found in the text files under the TEXTS folders. Files are replaced only when their contents
change, so an unchanged tree does not make the program link again.
"""
import filecmp
import io
import logging
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SKIP = {os.path.join("levels", "LevelDatas.json")}
TEXT_ENDINGS = (".cpp", ".h", ".json", ".txt", ".md")


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for dirpath, _, names in os.walk(folder):
            for name in names:
                if not name.endswith(TEXT_ENDINGS):
                    continue
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="ignore") as f:
                    found.update(c for c in f.read() if ord(c) > 0x7E)
    return found


def subset_font(path, chars):
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and ligatures as the whole font has them
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def put(dest, data):
    """Writes dest only when it would change."""
    if os.path.exists(dest):
        with open(dest, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest + ".tmp", "wb") as f:
        f.write(data)
    os.replace(dest + ".tmp", dest)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops on purpose
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    src, dest, texts = sys.argv[1], sys.argv[2], sys.argv[3:]
    chars = characters(texts + [src])
    wanted = set()
    for dirpath, _, names in os.walk(src):
        for name in names:
            rel = os.path.relpath(os.path.join(dirpath, name), src)
            if rel in SKIP:
                continue
            wanted.add(rel)
            target = os.path.join(dest, rel)
            if name.endswith(".ttf"):
                put(target, subset_font(os.path.join(src, rel), chars))
            elif not os.path.exists(target) or not filecmp.cmp(os.path.join(src, rel), target, shallow=False):
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(os.path.join(src, rel), target)
    # Files gone from the tree go from the copy too.
    for dirpath, _, names in os.walk(dest):
        for name in names:
            rel = os.path.relpath(os.path.join(dirpath, name), dest)
            if rel not in wanted:
                os.remove(os.path.join(dest, rel))


if __name__ == "__main__":
    main()
