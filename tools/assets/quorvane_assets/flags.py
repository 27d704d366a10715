"""Flags rasterised from public-domain SVG artwork at 24 pixels high and
their own proportions (24 to 48 pixels wide)."""
import io
import re
import subprocess
import xml.etree.ElementTree as ElementTree

import numpy as np
from PIL import Image

FLAG_HEIGHT = 24
NARROWEST, WIDEST = 24, 48


def aspect_ratio(svg_path):
    root = ElementTree.parse(svg_path).getroot()
    view_box = root.get("viewBox")
    if view_box:
        _, _, width, height = (float(v) for v in re.split(r"[ ,]+", view_box.strip()))
    else:
        width, height = (float(re.match(r"[\d.]+", root.get(k)).group()) for k in ("width", "height"))
    return width / height


def flag_pixels(svg_path):
    width = int(np.clip(round(FLAG_HEIGHT * aspect_ratio(svg_path)), NARROWEST, WIDEST))
    png = subprocess.run(["rsvg-convert", "--width", str(width), "--height", str(FLAG_HEIGHT),
                          "--background-color", "white", svg_path],
                         check=True, capture_output=True).stdout
    return np.array(Image.open(io.BytesIO(png)).convert("RGB"), dtype=np.uint8)
