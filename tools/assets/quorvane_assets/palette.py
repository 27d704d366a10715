"""The shared 256-colour palette: the twenty static colours of the display,
thirteen greys and two reds at fixed entries, and 221 colours fitted to the
artwork by weighted k-means in the saver's own colour distance."""
import numpy as np
from PIL import Image

STATIC_LOW = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
              (128, 0, 128), (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240)]
STATIC_HIGH = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
GREYS = [242, 223, 204, 186, 167, 148, 130, 111, 93, 74, 55, 37, 18]
FIXED = {i: c for i, c in enumerate(STATIC_LOW)}
FIXED.update({246 + i: c for i, c in enumerate(STATIC_HIGH)})
FIXED.update({132 + 8 * i: (g, g, g) for i, g in enumerate(GREYS)})
FIXED.update({244: (214, 0, 39), 245: (214, 0, 41)})
FREE_ENTRIES = [i for i in range(256) if i not in FIXED]
WEIGHTS = np.array([2.0, 4.0, 3.0])  # red, green, blue, as the saver's own nearest-colour search


def weighted_distances(colours, centres):
    d = colours[:, None, :] - centres[None, :, :]
    return (d * d * WEIGHTS).sum(axis=2)


def colour_histogram(pictures, share):
    """Distinct colours (binned to 6 bits a channel, at their mean) and
    weights, the pictures of one group together carrying `share`."""
    pixels = np.concatenate([p.reshape(-1, 3) for p in pictures]).astype(np.int64)
    bins = (pixels[:, 0] >> 2) << 12 | (pixels[:, 1] >> 2) << 6 | (pixels[:, 2] >> 2)
    keys, inverse, counts = np.unique(bins, return_inverse=True, return_counts=True)
    sums = np.zeros((len(keys), 3))
    np.add.at(sums, inverse, pixels)
    return sums / counts[:, None], counts * (share / counts.sum())


def fitted_palette(groups, iterations=12):
    """groups: (pictures, share) pairs. Returns 256 (r, g, b) tuples."""
    colours, weights = zip(*(colour_histogram(p, s) for p, s in groups))
    colours, weights = np.concatenate(colours), np.concatenate(weights)
    fixed = np.array([FIXED[i] for i in sorted(FIXED)], float)
    free = _median_cut_start(colours, weights, len(FREE_ENTRIES))
    for _ in range(iterations):
        centres = np.concatenate([fixed, free])
        nearest = np.concatenate([weighted_distances(chunk, centres).argmin(axis=1)
                                  for chunk in np.array_split(colours, 64)])
        for k in range(len(free)):
            members = nearest == len(fixed) + k
            if members.any():
                w = weights[members]
                free[k] = (colours[members] * w[:, None]).sum(axis=0) / w.sum()
    free = off_fixed_colours(np.clip(np.rint(free), 0, 255).astype(int), fixed.astype(int))
    order = np.lexsort((free[:, 2], free[:, 1], free[:, 0], free @ [299, 587, 114]))
    palette = dict(FIXED)
    palette.update({entry: tuple(int(v) for v in free[k]) for entry, k in zip(FREE_ENTRIES, order)})
    return [palette[i] for i in range(256)]


def off_fixed_colours(free, fixed):
    """The fitted colours, each that equals a fixed entry moved one step
    toward mid-grey: a look-up ties to the lower entry, so a fitted copy of
    white below 255 would take white from the static entry."""
    while True:
        clash = (free[:, None, :] == fixed[None, :, :]).all(axis=2).any(axis=1)
        if not clash.any():
            return free
        free[clash] += np.where(free[clash] < 128, 1, -1)


def _median_cut_start(colours, weights, count):
    """Starting centres from a median cut over a weighted sample image."""
    repeats = np.maximum(1, np.rint(weights / weights.sum() * 400_000)).astype(int)
    sample = np.repeat(np.clip(np.rint(colours), 0, 255).astype(np.uint8), repeats, axis=0)
    side = int(np.ceil(np.sqrt(len(sample))))
    padded = np.zeros((side * side, 3), dtype=np.uint8)
    padded[:len(sample)] = sample
    padded[len(sample):] = sample[: side * side - len(sample)]
    image = Image.fromarray(padded.reshape(side, side, 3), "RGB")
    quantised = image.quantize(count, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    starts = np.array(quantised.getpalette()[: 3 * count], float).reshape(-1, 3)
    if len(starts) < count:
        starts = np.concatenate([starts, np.repeat(starts[-1:], count - len(starts), axis=0)])
    return starts


def nearest_indices(pixels, palette):
    """Each pixel's nearest palette entry under the saver's distance, ties to
    the lower entry: the mapping the saver makes of the same colours."""
    centres = np.array(palette, float)
    flat = pixels.reshape(-1, 3).astype(float)
    keys, inverse = np.unique(flat, axis=0, return_inverse=True)
    chosen = np.concatenate([weighted_distances(chunk, centres).argmin(axis=1)
                             for chunk in np.array_split(keys, max(1, len(keys) // 4096))])
    return chosen[inverse.reshape(-1)].reshape(pixels.shape[:2]).astype(np.uint8)
