"""The turning globe: an orthographic view of the world map, lit as a ball,
and the marker position of every country in every picture."""
import io
import struct

import numpy as np
from PIL import Image

from .countries import ALASKA_INDEX
from .world_map import SEA, coastal_glow, colour_classes, polygon_area

PICTURE_SIZE = 312
PICTURE_COUNT = 32
STEP_DEGREES = 360 / PICTURE_COUNT
FIRST_LONGITUDE = -165.0  # picture 0 looks at the Pacific
VIEW_LATITUDE = 18.0      # tilted a little, as a globe stands on a desk
DISC_RADIUS = 148.0
MARKER_REACH = 3.0        # a 4x4 marker around its pixel needs this much disc
MARKER_HALF = 2           # the marker is drawn from x - 2 to x + 2
TURNING_STRIP = 48        # the globe's left and right 48 columns turn it
# A marker is shown only where the whole of it lies between the strips, so
# that pointing at it names its country instead of turning the globe.
FIRST_MARKER_X = TURNING_STRIP + MARKER_HALF
LAST_MARKER_X = PICTURE_SIZE - TURNING_STRIP - MARKER_HALF - 1
SUPERSAMPLE = 4
HIDDEN = (-1, -1)

SEA_DEEP = np.array([14, 44, 100], float)
SEA_SHALLOW = np.array([40, 102, 160], float)
ICE = np.array([236, 240, 244], float)
LAND_COLOURS = np.array([
    (222, 204, 148), (172, 198, 124), (220, 168, 116),
    (198, 190, 118), (156, 186, 146), (212, 176, 150),
], float)
BORDER_DARKENING = 0.55
COAST_COLOUR = np.array([34, 62, 84], float)
AIR_COLOUR = np.array([70, 130, 230], float)
LIGHT = np.array([-0.5, 0.55, 0.67]) / np.linalg.norm([-0.5, 0.55, 0.67])
HALFWAY = (LIGHT + [0, 0, 1]) / np.linalg.norm(LIGHT + [0, 0, 1])


class Orthographic:
    """The view of picture p. Screen x grows right, y down; the sphere's
    unit normal is (east, north, toward the viewer) in view space."""

    def __init__(self, picture):
        self.centre_longitude = FIRST_LONGITUDE + STEP_DEGREES * picture
        self.phi = np.radians(VIEW_LATITUDE)
        self.centre = PICTURE_SIZE / 2

    def forward(self, lat, lon):
        """Picture coordinates (x, y) and the facing z (> 0 on the near side)."""
        lat, dlon = np.radians(lat), np.radians(np.asarray(lon) - self.centre_longitude)
        east = np.cos(lat) * np.sin(dlon)
        north = np.cos(self.phi) * np.sin(lat) - np.sin(self.phi) * np.cos(lat) * np.cos(dlon)
        z = np.sin(self.phi) * np.sin(lat) + np.cos(self.phi) * np.cos(lat) * np.cos(dlon)
        return self.centre + DISC_RADIUS * east, self.centre - DISC_RADIUS * north, z

    def inverse(self, x, y):
        """(lat, lon, normal, on_disc) of picture points."""
        east = (x - self.centre) / DISC_RADIUS
        north = (self.centre - y) / DISC_RADIUS
        on_disc = east * east + north * north < 1
        z = np.sqrt(np.clip(1 - east * east - north * north, 0, 1))
        lat = np.arcsin(np.clip(north * np.cos(self.phi) + z * np.sin(self.phi), -1, 1))
        lon = self.centre_longitude + np.degrees(np.arctan2(
            east, z * np.cos(self.phi) - north * np.sin(self.phi)))
        lon = (lon + 180) % 360 - 180
        return np.degrees(lat), lon, np.stack([east, north, z], axis=-1), on_disc


def sample_grid(supersample):
    n = PICTURE_SIZE * supersample
    centres = (np.arange(n) + 0.5) / supersample
    return np.meshgrid(centres, centres)


def box_down(values, supersample):
    """Mean over each pixel's supersample block."""
    n = values.shape[0] // supersample
    shape = (n, supersample, n, supersample) + values.shape[2:]
    return values.reshape(shape).mean(axis=(1, 3))


def edges(codes, reach):
    """Samples within reach of a sample with another code."""
    edge = np.zeros(codes.shape, dtype=bool)
    edge[:, 1:] |= codes[:, 1:] != codes[:, :-1]
    edge[1:, :] |= codes[1:, :] != codes[:-1, :]
    grown = edge.copy()
    for _ in range(reach):
        grown[:, 1:] |= grown[:, :-1].copy()
        grown[1:, :] |= grown[:-1, :].copy()
    return grown


class GlobePainter:
    def __init__(self, world, land_colours, shallow_sea):
        """land_colours: RGB per feature code (row 0 unused); shallow_sea: an
        equirectangular 0..1 raster, 1 along the coasts."""
        self.world = world
        self.land_colours = land_colours
        self.shallow_sea = shallow_sea

    def picture(self, picture):
        view = Orthographic(picture)
        x, y = sample_grid(SUPERSAMPLE)
        lat, lon, normal, on_disc = view.inverse(x, y)
        codes = self.world.code_at(lat, lon)
        land = codes != SEA

        height, width = self.shallow_sea.shape
        rows = np.clip(((90 - lat) * height / 180).astype(int), 0, height - 1)
        columns = ((lon + 180) * width / 360).astype(int) % width
        shallow = self.shallow_sea[rows, columns][..., None]
        colour = SEA_DEEP * (1 - shallow) + SEA_SHALLOW * shallow
        colour = np.where(land[..., None], self.land_colours[codes], colour)

        border = edges(codes, SUPERSAMPLE // 2) & land
        coast = edges(land.astype(np.uint8), SUPERSAMPLE // 2) & land
        colour = np.where(border[..., None], colour * BORDER_DARKENING, colour)
        colour = np.where(coast[..., None], colour * 0.4 + COAST_COLOUR * 0.6, colour)

        colour = self._lit(colour, normal, land)
        colour = np.where(on_disc[..., None], colour, 0)
        pixels = box_down(colour, SUPERSAMPLE)
        coverage = box_down(on_disc.astype(float), SUPERSAMPLE)
        pixels += self._air_glow() * (1 - coverage)[..., None]
        return np.clip(np.rint(pixels), 0, 255).astype(np.uint8)

    @staticmethod
    def _lit(colour, normal, land):
        z = normal[..., 2]
        diffuse = np.clip(normal @ LIGHT, 0, 1)
        light = 0.3 + 0.85 * diffuse ** 0.9
        limb = 0.6 + 0.4 * np.sqrt(z)
        colour = colour * (light * limb)[..., None]
        haze = ((1 - z) ** 3 * 0.45)[..., None]
        colour = colour * (1 - haze) + AIR_COLOUR * haze * limb[..., None]
        shine = np.clip(normal @ HALFWAY, 0, 1) ** 36 * np.where(land, 0.08, 0.35)
        return colour + 255 * shine[..., None]

    @staticmethod
    def _air_glow():
        x, y = sample_grid(1)
        distance = np.hypot(x - PICTURE_SIZE / 2, y - PICTURE_SIZE / 2) - DISC_RADIUS
        glow = np.exp(-np.maximum(distance, 0) / 2.2) * 0.5
        return AIR_COLOUR * glow[..., None]

    def country_map(self, picture, code_to_country, smallest_first):
        """Per pixel, the country of the table that the pixel shows, 255 for
        none; a pixel that shows parts of several goes to the smallest, so
        that small countries keep their pixels."""
        view = Orthographic(picture)
        x, y = sample_grid(SUPERSAMPLE)
        lat, lon, _, on_disc = view.inverse(x, y)
        countries = np.where(on_disc, code_to_country[self.world.code_at(lat, lon)], 255)
        n = PICTURE_SIZE
        blocks = countries.reshape(n, SUPERSAMPLE, n, SUPERSAMPLE).transpose(0, 2, 1, 3).reshape(n, n, -1)
        rank = smallest_first[blocks]
        best = np.take_along_axis(blocks, rank.argmin(axis=2)[..., None], axis=2)[..., 0]
        return best.astype(np.uint8)


def marker_positions(points, country_maps, canonical):
    """Rows of (x, y) per picture for marker points (lat, lon); a marker is
    hidden when its point faces away, when the 4x4 marker would not sit on
    the disc or would reach into a turning strip, or when its pixel does not
    show its own country."""
    rows = []
    for picture, country_map in enumerate(country_maps):
        view = Orthographic(picture)
        row = []
        for index, (lat, lon) in enumerate(points):
            px, py, z = view.forward(lat, lon)
            x, y = int(np.floor(px)), int(np.floor(py))
            reach = np.hypot(x + 0.5 - view.centre, y + 0.5 - view.centre) + MARKER_REACH
            between_strips = FIRST_MARKER_X <= x <= LAST_MARKER_X
            if z <= 0 or reach > DISC_RADIUS or not between_strips or country_map[y, x] != canonical[index]:
                row.append(HIDDEN)
            else:
                row.append((x, y))
        rows.append(row)
    return rows


def land_colours(world):
    classes = colour_classes(world, len(LAND_COLOURS))
    colours = LAND_COLOURS[np.maximum(classes, 0)]
    for k, feature in enumerate(world.features):
        if feature.name in ("Antarctica", "Greenland"):
            colours[k + 1] = ICE
    return colours


class Globe:
    """The 32 pictures and the marker table of the countries."""

    def __init__(self, world, countries, iso_numeric):
        self.world = world
        self.countries = countries
        self.painter = GlobePainter(world, land_colours(world), coastal_glow(world))
        self.canonical = np.array([self._first_index(c.iso2) for c in countries])
        self.codes = [self._feature_code(iso_numeric[c.iso2]) for c in countries]
        self.points = [self._marker_point(c) for c in countries]

    def _first_index(self, iso2):
        return next(c.index for c in self.countries if c.iso2 == iso2)

    def _feature_code(self, iso_numeric):
        return next(k + 1 for k, f in enumerate(self.world.features) if f.iso_numeric == iso_numeric)

    def _marker_point(self, country):
        """Deep inside the largest part of the country; the Pacific marker of
        the United States stands in its second largest part, Alaska."""
        feature = self.world.features[self.codes[country.index] - 1]
        parts = sorted(feature.polygons, key=lambda p: -polygon_area(p))
        return self.world.deepest_point(parts[1 if country.index == ALASKA_INDEX else 0])

    def code_to_country(self):
        table = np.full(len(self.world.features) + 1, 255, dtype=np.int64)
        for country, code in zip(self.countries, self.codes):
            table[code] = self.canonical[country.index]
        return table

    def smallest_first(self):
        """Rank of each country value in a pixel contest; 255 (none) ranks last."""
        rank = np.full(256, 10 ** 6, dtype=np.int64)
        areas = {self.canonical[c.index]: self.world.areas[code - 1]
                 for c, code in zip(self.countries, self.codes)}
        for position, value in enumerate(sorted(areas, key=lambda v: (areas[v], v))):
            rank[value] = position
        return rank

    def pictures(self):
        return [self.painter.picture(p) for p in range(PICTURE_COUNT)]

    def country_maps(self):
        code_to_country, rank = self.code_to_country(), self.smallest_first()
        return [self.painter.country_map(p, code_to_country, rank) for p in range(PICTURE_COUNT)]

    def positions(self, country_maps):
        return marker_positions(self.points, country_maps, self.canonical)


def marker_points_text(points):
    """The marker point of each country index, one "lat lon" line each: the
    test data from which the tests project the markers themselves."""
    return "".join(f"{float(lat)!r} {float(lon)!r}\n" for lat, lon in points).encode("ascii")


def positions_table(rows):
    return b"".join(struct.pack("<hh", x, y) for row in rows for x, y in row)


def jpeg_file(pixels, largest=18 * 1024):
    """Baseline JFIF at the best quality that keeps the file under largest."""
    for quality in range(92, 40, -2):
        out = io.BytesIO()
        Image.fromarray(pixels, "RGB").save(out, "JPEG", quality=quality, subsampling=2,
                                            dpi=(150, 150), optimize=False, progressive=False)
        if out.tell() <= largest:
            return out.getvalue()
    raise ValueError("globe picture does not compress enough")


def run_length_maps(country_maps):
    """The country maps as (count, value) byte pairs, row after row, each run
    within one row; the test data of the markers."""
    out = bytearray()
    for country_map in country_maps:
        for row in country_map:
            start = 0
            for end in range(1, len(row) + 1):
                if end == len(row) or row[end] != row[start] or end - start == 255:
                    out += bytes((end - start, int(row[start])))
                    start = end
    return bytes(out)
