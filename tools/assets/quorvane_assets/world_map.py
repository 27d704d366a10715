"""The world as an equirectangular raster of countries, and the facts the
globe needs from it: which countries touch, and a marker point deep inside
each country."""
import numpy as np
from PIL import Image, ImageDraw

SEA = 0


def ring_area(ring):
    """Area of a lon/lat ring in square degrees of the equator (sign dropped)."""
    lon, lat = ring[:, 0], ring[:, 1]
    x = lon * np.cos(np.radians(lat))
    return abs(np.dot(x, np.roll(lat, -1)) - np.dot(np.roll(x, -1), lat)) / 2


def polygon_area(polygon):
    return ring_area(polygon[0]) - sum(ring_area(hole) for hole in polygon[1:])


class WorldMap:
    """Cell (row, column) covers latitude 90 - (row + 1) / cells_per_degree
    to 90 - row / cells_per_degree and the matching band of longitude from -180."""

    def __init__(self, features, cells_per_degree=20):
        self.features = features
        self.cells_per_degree = cells_per_degree
        self.width = 360 * cells_per_degree
        self.height = 180 * cells_per_degree
        self.areas = np.array([sum(polygon_area(p) for p in f.polygons) for f in features])
        self.codes = self._rasterise()

    def _to_cells(self, ring, shift=0):
        columns = (ring[:, 0] + shift + 180) * self.cells_per_degree
        rows = (90 - ring[:, 1]) * self.cells_per_degree
        return list(zip(columns.tolist(), rows.tolist()))

    def _draw_ring(self, draw, ring, fill):
        """Rings that cross the date line are drawn whole on both sides of it;
        a ring around a pole (Antarctica) is drawn as it stands."""
        unwrapped = ring.copy()
        unwrapped[:, 0] = np.degrees(np.unwrap(np.radians(ring[:, 0])))
        if abs(unwrapped[-1, 0] - unwrapped[0, 0]) > 180:
            unwrapped = ring
        for shift in (-360, 0, 360):
            if (unwrapped[:, 0] + shift).max() > -180 and (unwrapped[:, 0] + shift).min() < 180:
                draw.polygon(self._to_cells(unwrapped, shift), fill=fill)

    def _rasterise(self):
        """Feature k + 1 in its cells, SEA elsewhere; larger countries are drawn
        first so that enclaves stay on top of the holes cut for them."""
        image = Image.new("I", (self.width, self.height), SEA)
        draw = ImageDraw.Draw(image)
        for k in sorted(range(len(self.features)), key=lambda k: (-self.areas[k], k)):
            for polygon in self.features[k].polygons:
                self._draw_ring(draw, polygon[0], k + 1)
                for hole in polygon[1:]:
                    self._draw_ring(draw, hole, SEA)
        return np.array(image, dtype=np.int32).astype(np.uint16)

    def code_at(self, lat, lon):
        rows = np.clip(((90 - lat) * self.cells_per_degree).astype(np.int64), 0, self.height - 1)
        columns = ((lon + 180) * self.cells_per_degree).astype(np.int64) % self.width
        return self.codes[rows, columns]

    def neighbours(self):
        """Pairs of feature codes whose cells touch, including across the sea
        for a few cells, so that islands close to a coast differ from it too."""
        pairs = set()
        codes = self.codes[:: 2, :: 2]
        for dy, dx in ((0, 1), (1, 0), (1, 1), (0, 3), (3, 0)):
            a = codes[: codes.shape[0] - dy, : codes.shape[1] - dx]
            b = codes[dy:, dx:]
            touching = (a != b) & (a != SEA) & (b != SEA)
            pairs.update(zip(a[touching].tolist(), b[touching].tolist()))
        return {(min(p), max(p)) for p in pairs}

    def deepest_point(self, polygon):
        """(lat, lon) of a point as far as possible from the polygon's edge,
        measured on a grid whose columns are narrowed by the cosine of the
        latitude so that distances are roughly true."""
        outer = polygon[0]
        lat0 = float(np.mean(outer[:, 1]))
        squeeze = max(np.cos(np.radians(lat0)), 0.2)
        cells = 20
        west, south = outer[:, 0].min(), outer[:, 1].min()
        east, north = outer[:, 0].max(), outer[:, 1].max()
        width = int((east - west) * squeeze * cells) + 3
        height = int((north - south) * cells) + 3

        def local(ring):
            return list(zip(((ring[:, 0] - west) * squeeze * cells + 1).tolist(),
                            ((north - ring[:, 1]) * cells + 1).tolist()))

        image = Image.new("1", (width, height), 0)
        draw = ImageDraw.Draw(image)
        draw.polygon(local(outer), fill=1)
        for hole in polygon[1:]:
            draw.polygon(local(hole), fill=0)
        inside = np.array(image, dtype=bool)
        survivors = inside
        step = 0
        while True:
            eroded = _eroded(survivors, diagonal=step % 2 == 1)
            if not eroded.any():
                break
            survivors = eroded
            step += 1
        rows, columns = np.nonzero(survivors)
        centre_row, centre_column = rows.mean(), columns.mean()
        nearest = np.argmin((rows - centre_row) ** 2 + (columns - centre_column) ** 2)
        row, column = rows[nearest] + 0.5, columns[nearest] + 0.5
        return north - (row - 1) / cells, west + (column - 1) / (squeeze * cells)


def _eroded(mask, diagonal):
    padded = np.pad(mask, 1)
    kept = mask.copy()
    offsets = ((-1, 0), (1, 0), (0, -1), (0, 1))
    if diagonal:
        offsets += ((-1, -1), (-1, 1), (1, -1), (1, 1))
    for dy, dx in offsets:
        kept &= padded[1 + dy: 1 + dy + mask.shape[0], 1 + dx: 1 + dx + mask.shape[1]]
    return kept


def coastal_glow(world, cells_per_degree=5, reach_degrees=1.5):
    """0..1 over the sea, highest next to land, fading over reach_degrees."""
    step = world.cells_per_degree // cells_per_degree
    land = (world.codes[::step, ::step] != SEA).astype(np.float32)
    radius = max(1, int(reach_degrees * cells_per_degree / 2))
    glow = land
    for _ in range(3):
        glow = _box_blurred(glow, radius)
    return np.clip(glow * 2.5, 0, 1) * (1 - land)


def _box_blurred(values, radius):
    """Mean over a (2 radius + 1) square, wrapping east-west."""
    wrapped = np.concatenate([values[:, -radius:], values, values[:, :radius]], axis=1)
    padded = np.pad(wrapped, ((radius, radius), (0, 0)), mode="edge")
    size = 2 * radius + 1
    rows = np.cumsum(np.pad(padded, ((1, 0), (0, 0))), axis=0)
    padded = (rows[size:] - rows[:-size]) / size
    columns = np.cumsum(np.pad(padded, ((0, 0), (1, 0))), axis=1)
    return (columns[:, size:] - columns[:, :-size]) / size


def colour_classes(world, class_count):
    """A class per feature code such that touching countries differ where
    the classes allow, chosen greedily from the largest country down."""
    touching = {}
    for a, b in world.neighbours():
        touching.setdefault(a, set()).add(b)
        touching.setdefault(b, set()).add(a)
    classes = np.full(len(world.features) + 1, -1, dtype=int)
    for k in sorted(range(len(world.features)), key=lambda k: (-world.areas[k], k)):
        taken = [classes[n] for n in sorted(touching.get(k + 1, ())) if classes[n] >= 0]
        counts = [taken.count(c) for c in range(class_count)]
        classes[k + 1] = int(np.argmin(counts))
    return classes
