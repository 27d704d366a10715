"""Country outlines from a quantised TopoJSON file."""
import json
from dataclasses import dataclass

import numpy as np


@dataclass
class Feature:
    iso_numeric: str
    name: str
    polygons: list  # each a list of rings, each an (n, 2) array of lon, lat; outer ring first


def _decoded_arcs(topology):
    scale = np.array(topology["transform"]["scale"])
    translate = np.array(topology["transform"]["translate"])
    return [np.cumsum(np.array(arc, dtype=np.float64), axis=0) * scale + translate
            for arc in topology["arcs"]]


def _ring(arcs, indices):
    parts = []
    for index in indices:
        arc = arcs[index] if index >= 0 else arcs[~index][::-1]
        parts.append(arc if not parts else arc[1:])
    return np.concatenate(parts)


def read_features(path, object_name="countries"):
    topology = json.loads(open(path, encoding="utf-8").read())
    arcs = _decoded_arcs(topology)
    features = []
    for geometry in topology["objects"][object_name]["geometries"]:
        shapes = {"Polygon": [geometry.get("arcs", [])],
                  "MultiPolygon": geometry.get("arcs", [])}.get(geometry["type"], [])
        polygons = [[_ring(arcs, ring) for ring in shape] for shape in shapes]
        features.append(Feature(geometry.get("id") or "", geometry["properties"]["name"],
                                polygons))
    return features
