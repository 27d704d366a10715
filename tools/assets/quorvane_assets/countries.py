"""The 63 countries of the globe: index, profile id, name and ISO code."""
import struct
from dataclasses import dataclass


@dataclass(frozen=True)
class Country:
    index: int
    id: int
    name: str
    iso2: str

    @property
    def resource_suffix(self):
        return f"{self.id:03d}"


_RECORDS = [
    (111, "United States", "US"), (153, "Algeria", "DZ"), (90, "Argentina", "AR"),
    (208, "Australia", "AU"), (109, "Austria", "AT"), (138, "Bangladesh", "BD"),
    (101, "Belgium", "BE"), (86, "Brazil", "BR"), (234, "Bulgaria", "BG"),
    (174, "Cameroon", "CM"), (56, "Canada", "CA"), (88, "Chile", "CL"),
    (327, "China", "CN"), (77, "Colombia", "CO"), (168, "Côte d'Ivoire", "CI"),
    (238, "Czech Republic", "CZ"), (104, "Denmark", "DK"), (156, "Egypt", "EG"),
    (106, "Finland", "FI"), (224, "France", "FR"), (322, "Germany", "DE"),
    (240, "Greece", "GR"), (274, "Hong Kong", "HK"), (112, "Hungary", "HU"),
    (134, "India", "IN"), (204, "Indonesia", "ID"), (120, "Iran", "IR"),
    (226, "Iraq", "IQ"), (94, "Ireland", "IE"), (344, "Israel", "IL"),
    (108, "Italy", "IT"), (218, "Japan", "JP"), (183, "Kenya", "KE"),
    (205, "Malaysia", "MY"), (64, "Mexico", "MX"), (151, "Morocco", "MA"),
    (102, "Netherlands", "NL"), (221, "New Zealand", "NZ"), (172, "Nigeria", "NG"),
    (97, "Norway", "NO"), (342, "Pakistan", "PK"), (81, "Peru", "PE"),
    (207, "Philippines", "PH"), (118, "Poland", "PL"), (98, "Portugal", "PT"),
    (233, "Romania", "RO"), (150, "Russia", "RU"), (129, "Saudi Arabia", "SA"),
    (51, "Singapore", "SG"), (57, "Slovakia", "SK"), (197, "South Africa", "ZA"),
    (220, "South Korea", "KR"), (99, "Spain", "ES"), (105, "Sweden", "SE"),
    (107, "Switzerland", "CH"), (141, "Taiwan", "TW"), (229, "Thailand", "TH"),
    (113, "Turkey", "TR"), (236, "Ukraine", "UA"), (321, "United Kingdom", "GB"),
    (320, "United States", "US"), (78, "Venezuela", "VE"), (195, "Zimbabwe", "ZW"),
]

COUNTRIES = [Country(i, *record) for i, record in enumerate(_RECORDS)]

# The two "United States" markers: index 0 stands on the part of the country
# that the Pacific views show, index 60 on the contiguous states.
ALASKA_INDEX = 0
CONTIGUOUS_STATES_INDEX = 60

NAMES_STORED_SIZE = 704


def distinct_by_iso():
    """One country per ISO code, in table order (the two US records are one)."""
    seen = {}
    for country in COUNTRIES:
        seen.setdefault(country.iso2, country)
    return list(seen.values())


def names_table():
    records = b"".join(struct.pack("<h", c.id) + c.name.encode("cp1252") + b"\0"
                       for c in COUNTRIES)
    data = records + b"\0\0\0"
    return data + bytes(NAMES_STORED_SIZE - len(data))


def record_names(record):
    """The names a world-countries record goes by, its common name first."""
    return [record["name"]["common"], record["name"]["official"]] + record.get("altSpellings", [])
