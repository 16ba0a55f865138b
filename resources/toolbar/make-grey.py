#!/usr/bin/env python3
"""Writes the greyed toolbar pictures (grey/) from the colour ones (colour/).

Every colour becomes a grey of its own brightness, lifted a little so the greyed buttons
read as inactive beside the colour picture that shows under the pointer.
"""
import pathlib
import re

here = pathlib.Path(__file__).parent


def grey(match):
    value = match.group(1)
    if len(value) == 3:
        value = "".join(c * 2 for c in value)
    r, g, b = (int(value[i:i + 2], 16) for i in (0, 2, 4))
    y = round(0.299 * r + 0.587 * g + 0.114 * b)
    y = round(96 + y * (255 - 96) / 255)
    return "#{0:02x}{0:02x}{0:02x}".format(y)


for source in sorted((here / "colour").glob("*.svg")):
    text = re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", grey, source.read_text())
    (here / "grey" / source.name).write_text(text)
