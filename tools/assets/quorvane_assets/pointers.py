"""The spin cursors, the program icon and its desktop icons."""
import io

import numpy as np
from PIL import Image, ImageDraw

from . import winfiles

CURSOR_SIZE = 32


def _arrow_pointing_left():
    """A white arrow with a black outline, its tip at (1, 15)."""
    shape = Image.new("1", (CURSOR_SIZE, CURSOR_SIZE), 0)
    draw = ImageDraw.Draw(shape)
    draw.polygon([(1, 15), (14, 2), (14, 10), (29, 10), (29, 20), (14, 20), (14, 28)],
                 fill=1, outline=1)
    filled = np.array(shape, dtype=bool)
    inner = filled.copy()
    inner[1:-1, 1:-1] = (filled[1:-1, 1:-1] & filled[:-2, 1:-1] & filled[2:, 1:-1]
                         & filled[1:-1, :-2] & filled[1:-1, 2:])
    inner[[0, -1], :] = False
    inner[:, [0, -1]] = False
    return filled, inner


def spin_cursors():
    """(forward, backward) cursor files: the forward one points left, the
    backward one right, and each hot spot is its arrow's tip."""
    filled, white = _arrow_pointing_left()
    indices = white.astype(np.uint8)
    left = winfiles.cursor_file(indices, ~filled, (1, 15))
    right = winfiles.cursor_file(indices[:, ::-1], ~filled[:, ::-1], (CURSOR_SIZE - 2, 15))
    return left, right


def _globe_icon_image(size, supersample=8):
    """A blue ball with a graticule, lit from the upper left, on transparency."""
    n = size * supersample
    c = (np.arange(n) + 0.5) / n * 2 - 1
    x, y = np.meshgrid(c * 1.08, c * 1.08)
    r2 = x * x + y * y
    inside = r2 < 1
    z = np.sqrt(np.clip(1 - r2, 0, 1))
    light = np.array([-0.5, -0.6, 0.62])
    light /= np.linalg.norm(light)
    shade = np.clip(x * light[0] + y * light[1] + z * light[2], 0, 1) * 0.8 + 0.2
    lat = np.degrees(np.arcsin(np.clip(-y, -1, 1)))
    lon = np.degrees(np.arctan2(x, z))
    # A 16-pixel ball has room for half as many lines as a 32-pixel one.
    lat_step, lon_step = (30, 45) if size >= 32 else (60, 90)
    line_width = 2.6 * 32 / size
    on_grid = (np.abs((lat + 90) % lat_step - lat_step / 2) > lat_step / 2 - line_width) | \
              (np.abs((lon + 90) % lon_step - lon_step / 2) > lon_step / 2 - line_width * 1.2)
    ocean = np.array([40, 110, 215], float)
    grid = np.array([200, 235, 255], float)
    rgb = np.where(on_grid[..., None], grid, ocean) * shade[..., None]
    rgb *= inside[..., None]
    coverage = inside.reshape(size, supersample, size, supersample).mean(axis=(1, 3))
    rgb = rgb.reshape(size, supersample, size, supersample, 3).sum(axis=(1, 3))
    rgb = rgb / np.maximum(coverage[..., None] * supersample * supersample, 1e-9)
    return np.clip(rgb, 0, 255).astype(np.uint8), coverage < 0.5


def _indexed(rgb, colours):
    image = Image.fromarray(rgb, "RGB").quantize(colours, method=Image.Quantize.MEDIANCUT,
                                                  dither=Image.Dither.NONE)
    palette = image.getpalette()[:3 * colours]
    palette += [0] * (3 * colours - len(palette))
    return np.array(image, dtype=np.uint8), [tuple(palette[i:i + 3]) for i in range(0, 3 * colours, 3)]


def program_icon():
    """Icon 128: a small globe at 32x32 and 16x16, 8 bits per pixel."""
    images = []
    for size in (32, 16):
        rgb, transparent = _globe_icon_image(size)
        rgb[transparent] = 0
        indices, palette = _indexed(rgb, 256)
        images.append((indices, transparent, palette, 8))
    return winfiles.icon_file(images)


DESKTOP_ICON_SIZES = (16, 32, 48, 64, 128, 256)


def desktop_icon(size):
    """The program icon's globe as a PNG for the desktop's icon theme, its
    edge smoothed by the ball's coverage of each pixel."""
    rgb, _ = _globe_icon_image(size)
    n = size * 8
    c = (np.arange(n) + 0.5) / n * 2 - 1
    x, y = np.meshgrid(c * 1.08, c * 1.08)
    coverage = (x * x + y * y < 1).reshape(size, 8, size, 8).mean(axis=(1, 3))
    alpha = np.round(coverage * 255).astype(np.uint8)
    image = Image.fromarray(np.dstack([rgb, alpha]), "RGBA")
    data = io.BytesIO()
    image.save(data, "PNG", optimize=True)
    return data.getvalue()
