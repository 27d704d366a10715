"""The time-zone list of the settings dialog and the clock cities."""
import re
import struct
import unicodedata
from datetime import datetime
from zoneinfo import ZoneInfo

TIME_ZONE_NAMES = [
    "(GMT-12:00) Eniwetok, Kwajalein",
    "(GMT-11:00) Midway Island, Samoa",
    "(GMT-10:00) Hawaii",
    "(GMT-09:00) Alaska",
    "(GMT-08:00) Pacific Time (US & Canada); Tijuana",
    "(GMT-07:00) Arizona",
    "(GMT-07:00) Mountain Time (US & Canada)",
    "(GMT-06:00) Central Time (US & Canada)",
    "(GMT-06:00) Mexico City, Tegucigalpa",
    "(GMT-06:00) Saskatchewan",
    "(GMT-05:00) Bogota, Lima",
    "(GMT-05:00) Eastern Time (US & Canada)",
    "(GMT-05:00) Indiana (East)",
    "(GMT-04:00) Atlantic Time (Canada)",
    "(GMT-04:00) Caracas, La Paz",
    "(GMT-03:30) Newfoundland",
    "(GMT-03:00) Brasilia",
    "(GMT-03:00) Buenos Aires, Georgetown",
    "(GMT-02:00) Mid-Atlantic",
    "(GMT-01:00) Azores, Cape Verde Is.",
    "(GMT+00:00) Greenwich Mean Time; Dublin, Edinburgh, London",
    "(GMT+00:00) Monrovia, Casablanca ",
    "(GMT+01:00) Berlin, Stockholm, Rome, Bern, Brussels, Vienna, Amsterdam",
    "(GMT+01:00) Lisbon, Warsaw",
    "(GMT+01:00) Paris, Madrid",
    "(GMT+01:00) Prague",
    "(GMT+02:00) Athens, Helsinki, Istanbul",
    "(GMT+02:00) Cairo",
    "(GMT+02:00) Eastern Europe",
    "(GMT+02:00) Harare, Pretoria",
    "(GMT+02:00) Israel",
    "(GMT+03:00) Baghdad, Kuwait, Nairobi, Riyadh",
    "(GMT+03:00) Moscow, St. Petersburg",
    "(GMT+03:30) Tehran",
    "(GMT+04:00) Abu Dhabi, Muscat, Tbilisi, Kazan, Volgograd",
    "(GMT+04:30) Kabul",
    "(GMT+05:00) Islamabad, Karachi, ekaterinburg, Tashkent",
    "(GMT+05:30) Bombay, Calcutta, Madras, New Delhi, Colombo",
    "(GMT+06:00) Almaty, Dhaka",
    "(GMT+07:00) Bangkok, Jakarta, Hanoi",
    "(GMT+08:00) Beijing, Chongqing, Urumqi",
    "(GMT+08:00) Hong Kong, Perth, Singapore, Taipei",
    "(GMT+09:00) Tokyo, Osaka, Sapporo, Seoul, Yakutsk",
    "(GMT+09:30) Adelaide",
    "(GMT+09:30) Darwin",
    "(GMT+10:00) Brisbane, Melbourne, Sydney",
    "(GMT+10:00) Guam, Port Moresby, Vladivostok",
    "(GMT+10:00) Hobart",
    "(GMT+11:00) Magadan, Soloman Is. new Caledonia",
    "(GMT+12:00) Fiji, Kamchatka, Marshall Is.",
    "(GMT+12:00) Wellington, Auckland",
]

# The zones of the system's tz database each entry of the list stands for,
# by which the settings dialog finds the computer's own zone. Places the list
# names whose offset has changed since (Lisbon, Istanbul, Almaty, Urumqi,
# Volgograd, Kwajalein, Samoa's Apia) are left out: the dialog finds them by
# their offset instead.
TIME_ZONE_IDS = [
    "Etc/GMT+12", "Pacific/Pago_Pago Pacific/Midway", "Pacific/Honolulu",
    "America/Anchorage America/Juneau America/Nome America/Sitka America/Yakutat",
    "America/Los_Angeles America/Tijuana America/Vancouver", "America/Phoenix",
    "America/Denver America/Boise America/Edmonton", "America/Chicago America/Winnipeg",
    "America/Mexico_City America/Tegucigalpa America/Monterrey America/Merida",
    "America/Regina America/Swift_Current", "America/Bogota America/Lima",
    "America/New_York America/Detroit America/Toronto", "America/Indiana/Indianapolis",
    "America/Halifax Atlantic/Bermuda", "America/Caracas America/La_Paz", "America/St_Johns",
    "America/Sao_Paulo", "America/Argentina/Buenos_Aires America/Guyana",
    "Atlantic/South_Georgia America/Noronha", "Atlantic/Azores Atlantic/Cape_Verde",
    "Europe/London Europe/Dublin", "Africa/Monrovia Africa/Casablanca",
    "Europe/Berlin Europe/Stockholm Europe/Rome Europe/Zurich Europe/Brussels Europe/Vienna"
    " Europe/Amsterdam",
    "Europe/Warsaw", "Europe/Paris Europe/Madrid", "Europe/Prague", "Europe/Athens Europe/Helsinki",
    "Africa/Cairo",
    "Europe/Bucharest Europe/Sofia Europe/Kyiv Europe/Kiev Europe/Riga Europe/Tallinn"
    " Europe/Vilnius Europe/Chisinau",
    "Africa/Harare Africa/Johannesburg", "Asia/Jerusalem Asia/Tel_Aviv",
    "Asia/Baghdad Asia/Kuwait Africa/Nairobi Asia/Riyadh", "Europe/Moscow", "Asia/Tehran",
    "Asia/Dubai Asia/Muscat Asia/Tbilisi", "Asia/Kabul",
    "Asia/Karachi Asia/Yekaterinburg Asia/Tashkent", "Asia/Kolkata Asia/Calcutta Asia/Colombo",
    "Asia/Dhaka", "Asia/Bangkok Asia/Jakarta Asia/Ho_Chi_Minh", "Asia/Shanghai Asia/Chongqing",
    "Asia/Hong_Kong Australia/Perth Asia/Singapore Asia/Taipei", "Asia/Tokyo Asia/Seoul Asia/Yakutsk",
    "Australia/Adelaide", "Australia/Darwin", "Australia/Sydney Australia/Melbourne Australia/Brisbane",
    "Pacific/Guam Pacific/Port_Moresby Asia/Vladivostok", "Australia/Hobart",
    "Asia/Magadan Pacific/Guadalcanal Pacific/Noumea", "Pacific/Fiji Asia/Kamchatka Pacific/Majuro",
    "Pacific/Auckland",
]

# The first cities of the table: (name, standard offset east of GMT in
# minutes, daylight-saving rule code, zone of the system's tz database).
# The clocks follow the zone; the minutes and the code are what the city
# picker stores for other programs and older profiles. Mended from the first
# edition, whose figures were those of 1999: Lisbon keeps GMT (0, not 60);
# Moscow, St. Petersburg and Vladivostok (since 2011) and Mexico City (since
# 2022) have no summer time (code 3, not 1 or 2).
FIRST_CITIES = [
    ("Honolulu", -600, 3, "Pacific/Honolulu"), ("Anchorage", -540, 2, "America/Anchorage"),
    ("Chicago", -360, 2, "America/Chicago"), ("Mexico City", -360, 3, "America/Mexico_City"),
    ("San Francisco", -480, 2, "America/Los_Angeles"),
    ("Los Angeles", -480, 2, "America/Los_Angeles"), ("New York", -300, 2, "America/New_York"),
    ("Buenos Aires", -180, 3, "America/Argentina/Buenos_Aires"),
    ("Rio de Janeiro", -180, 6, "America/Sao_Paulo"), ("London", 0, 1, "Europe/London"),
    ("Cardiff", 0, 1, "Europe/London"), ("Edinburgh", 0, 1, "Europe/London"),
    ("Berlin", 60, 1, "Europe/Berlin"), ("Bonn", 60, 1, "Europe/Berlin"),
    ("Barcelona", 60, 1, "Europe/Madrid"), ("Brussels", 60, 1, "Europe/Brussels"),
    ("Copenhagen", 60, 1, "Europe/Copenhagen"), ("Frankfurt", 60, 1, "Europe/Berlin"),
    ("Amsterdam", 60, 1, "Europe/Amsterdam"), ("Warsaw", 60, 1, "Europe/Warsaw"),
    ("Milan", 60, 1, "Europe/Rome"), ("Munich", 60, 1, "Europe/Berlin"),
    ("Geneva", 60, 1, "Europe/Zurich"), ("Lisbon", 0, 1, "Europe/Lisbon"),
    ("Luxembourg", 60, 1, "Europe/Luxembourg"), ("Madrid", 60, 1, "Europe/Madrid"),
    ("Paris", 60, 1, "Europe/Paris"), ("Prague", 60, 1, "Europe/Prague"),
    ("Rome", 60, 1, "Europe/Rome"), ("Athens", 120, 1, "Europe/Athens"),
    ("Cairo", 120, 7, "Africa/Cairo"), ("Tel Aviv", 120, 8, "Asia/Jerusalem"),
    ("Baghdad", 180, 9, "Asia/Baghdad"), ("Moscow", 180, 3, "Europe/Moscow"),
    ("St. Petersburg", 180, 3, "Europe/Moscow"), ("Tehran", 210, 10, "Asia/Tehran"),
    ("Islamabad", 300, 3, "Asia/Karachi"), ("Mumbai", 330, 3, "Asia/Kolkata"),
    ("New Delhi", 330, 3, "Asia/Kolkata"), ("Hanoi", 420, 3, "Asia/Bangkok"),
    ("Beijing", 480, 3, "Asia/Shanghai"), ("Hong Kong", 480, 3, "Asia/Hong_Kong"),
    ("Perth", 480, 3, "Australia/Perth"), ("Singapore", 480, 3, "Asia/Singapore"),
    ("Tokyo", 540, 3, "Asia/Tokyo"), ("Adelaide", 570, 4, "Australia/Adelaide"),
    ("Darwin", 570, 3, "Australia/Darwin"), ("Canberra", 600, 4, "Australia/Sydney"),
    ("Melbourne", 600, 4, "Australia/Melbourne"), ("Sydney", 600, 4, "Australia/Sydney"),
    ("Vladivostok", 600, 3, "Asia/Vladivostok"), ("Wellington", 720, 5, "Pacific/Auckland"),
]

# How many of the dataset's most populous places the table offers beside
# the first cities and the capitals of the globe's countries (fewer where a
# place is already in).
LARGEST_CITIES = 230

# Places of the city dataset that are first cities under another name.
FIRST_CITY_ALIASES = {"Tel Aviv-Yafo": "Tel Aviv"}

# Names as English speakers write them today, where the dataset has lost
# the accents English keeps, uses the place's own language, or slips in its
# spelling. Every name must fit the ANSI code page.
ENGLISH_SPELLINGS = {
    "Sao Paulo": "São Paulo", "Bogota": "Bogotá", "Medellin": "Medellín", "Brasilia": "Brasília",
    "Belem": "Belém", "Goiania": "Goiânia", "Yaounde": "Yaoundé", "Wien": "Vienna",
    "Napoli": "Naples", "Montréal": "Montreal", "Haora": "Howrah", "Shenyeng": "Shenyang",
    "Shijianzhuang": "Shijiazhuang", "Xian": "Xi'an", "Rangoon": "Yangon", "El Giza": "Giza",
    "Sanaa": "Sana'a", "Washington D.C.": "Washington", "Washington, D.C.": "Washington",
}

# Names a profile may hold for a city the table now spells otherwise: the
# first edition's, this table's earlier ones and older English spellings.
# A clock set to one of them shows the city under its name of today
# (kCITY_ALIASES).
FORMER_NAMES = {
    "Bombay": "Mumbai", "Wien": "Vienna", "Napoli": "Naples", "Montréal": "Montreal",
    "Haora": "Howrah", "Calcutta": "Kolkata", "Madras": "Chennai", "Kiev": "Kyiv",
    "Bangalore": "Bengaluru", "Saigon": "Ho Chi Minh City", "Peking": "Beijing",
    "Rangoon": "Yangon",
}

# The globe's capital the dataset does not have: Hong Kong is a first city.
CAPITALS_ELSEWHERE = {"City of Victoria"}

# The offsets the tz database's zones keep as their standard time today
# that the first 51 entries have no entry for, each with the name of its
# entry; they follow the first 51 in the table, which the settings dialog
# lists in offset order.
FURTHER_TIME_ZONE_NAMES = {
    -570: "(GMT-09:30) Marquesas Is.",
    345: "(GMT+05:45) Kathmandu",
    390: "(GMT+06:30) Yangon, Cocos Is.",
    525: "(GMT+08:45) Eucla",
    630: "(GMT+10:30) Lord Howe Island",
    765: "(GMT+12:45) Chatham Is.",
    780: "(GMT+13:00) Nuku'alofa, Apia",
    840: "(GMT+14:00) Kiritimati",
}

END_OF_TABLE = -1
TABLE_PADDING = 64


def zero_padded(data, multiple):
    return data + bytes(-len(data) % multiple)


def ansi(text):
    return text.encode("cp1252") + b"\0"


def offset_of_name(name):
    sign, hours, minutes = re.match(r"\(GMT([+-])(\d\d):(\d\d)\)", name).groups()
    return (1 if sign == "+" else -1) * (int(hours) * 60 + int(minutes))


def zones_of_database(tzdata_zi):
    """The zones themselves (not their links) of the tz database's tzdata.zi."""
    return sorted(line.split()[1] for line in tzdata_zi.splitlines() if line.startswith("Z "))


def further_time_zones(tzdata_zi):
    """(name, zones) of each entry after the first 51, in offset order: every
    standard offset of the database the first entries lack, with its zones."""
    listed = {offset_of_name(name) for name in TIME_ZONE_NAMES}
    zones_by_offset = {}
    for zone in zones_of_database(tzdata_zi):
        minutes, _ = standard_minutes_and_code(zone)
        if minutes not in listed:
            zones_by_offset.setdefault(minutes, []).append(zone)
    unnamed = set(zones_by_offset) - set(FURTHER_TIME_ZONE_NAMES)
    if unnamed:
        raise ValueError(f"no entry name for the offsets {sorted(unnamed)}: {zones_by_offset}")
    return [(FURTHER_TIME_ZONE_NAMES[minutes], " ".join(zones_by_offset[minutes]))
            for minutes in sorted(zones_by_offset)]


def all_time_zones(tzdata_zi):
    """(name, zones) of every entry in table order."""
    return list(zip(TIME_ZONE_NAMES, TIME_ZONE_IDS)) + further_time_zones(tzdata_zi)


def time_zones_table(tzdata_zi):
    records = b"".join(struct.pack("<h", offset_of_name(name)) + ansi(name)
                       for name, _ in all_time_zones(tzdata_zi))
    return zero_padded(records + struct.pack("<h", END_OF_TABLE) + b"\0", TABLE_PADDING)


def time_zone_ids_table(tzdata_zi):
    """For each entry of kTIME_ZONES in order, its zones as one NUL-terminated
    text of names separated by blanks, closed by an empty text."""
    assert len(TIME_ZONE_IDS) == len(TIME_ZONE_NAMES)
    return b"".join(ansi(zones) for _, zones in all_time_zones(tzdata_zi)) + b"\0"


def folded(name):
    """A name without accents, letter case or punctuation, to find a place
    under each of its spellings."""
    plain = unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode()
    return re.sub(r"[^a-z]", "", plain.lower())


def fits_ansi(name):
    try:
        name.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def canonical_zones(tzdata_zi):
    """Zone links of the tz database and the zones they lead to, from the
    'L TARGET LINK' lines of its tzdata.zi: the table names the zones
    themselves, which outlive their old names."""
    links = {}
    for line in tzdata_zi.splitlines():
        if line.startswith("L "):
            _, target, link = line.split()
            links[link] = target
    return links


def standard_minutes_and_code(zone):
    """The zone's winter time east of GMT and the daylight code that comes
    nearest its rule, as in force in 2026. The offsets themselves decide, not
    the database's daylight flag, which Ireland's winter time carries."""
    tz = ZoneInfo(zone)
    january, july = (int(datetime(2026, month, 15, 12, tzinfo=tz).utcoffset().total_seconds()) // 60
                     for month in (1, 7))
    if january > july:
        return july, 5 if zone == "Pacific/Auckland" else 4
    if july > january:
        return january, 2 if zone.startswith("America/") else 1
    return january, 3


class CityTable:
    """The cities in table order, each (name, minutes, code, zone), with no
    name twice."""

    def __init__(self, links):
        self.links = links
        self.cities = []
        self.taken = set()

    def add(self, name, zone, minutes=None, code=None):
        if folded(name) in self.taken:
            return
        zone = self.links.get(zone, zone)
        ZoneInfo(zone)  # a zone the system's database lacks stops the generator
        if minutes is None:
            minutes, code = standard_minutes_and_code(zone)
        self.cities.append((name, minutes, code, zone))
        self.taken.add(folded(name))


def city_records(world_countries, city_map, capitals_of, tzdata_zi):
    """The first cities, then the capitals of the globe's countries
    (`capitals_of`: ISO codes in order), then the most populous places."""
    table = CityTable(canonical_zones(tzdata_zi))
    for name, minutes, code, zone in FIRST_CITIES:
        table.add(name, zone, minutes, code)
    for alias in FIRST_CITY_ALIASES:
        table.taken.add(folded(alias))
    places_by_name = {}
    for place in city_map:
        for spelling in (place["city"], place["city_ascii"]):
            places_by_name.setdefault((place["iso2"], folded(spelling)), place)
    for iso2 in capitals_of:
        for capital in world_countries[iso2]["capital"]:
            place = places_by_name.get((iso2, folded(capital)))
            if place is None:
                if capital in CAPITALS_ELSEWHERE:
                    continue
                raise ValueError(f"no place for the capital {capital} ({iso2})")
            table.add(english_name(capital if fits_ansi(capital) else place["city"]), place["timezone"])
    largest = sorted(city_map, key=lambda p: (-p["pop"], p["city"], p["iso2"]))[:LARGEST_CITIES]
    for place in largest:
        table.add(english_name(place["city"] if fits_ansi(place["city"]) else place["city_ascii"]),
                  place["timezone"])
    return table.cities


def english_name(name):
    return ENGLISH_SPELLINGS.get(name, name)


def cities_table(cities):
    records = b"".join(struct.pack("<hh", minutes, code) + ansi(name)
                       for name, minutes, code, _ in cities)
    return records + struct.pack("<hh", END_OF_TABLE, 0) + b"\0"


def city_zones_table(cities):
    """The zone of each city of kCITIES, in the same order: NUL-terminated
    names of the tz database, closed by an empty name."""
    return b"".join(ansi(zone) for *_, zone in cities) + b"\0"


def city_aliases_table(cities):
    """Each former name and the city's name today, as NUL-terminated pairs,
    closed by an empty name."""
    names = {name for name, *_ in cities}
    for former, current in FORMER_NAMES.items():
        if current not in names or former in names:
            raise ValueError(f"{former} -> {current} does not lead from a former name to a city")
    return b"".join(ansi(former) + ansi(current) for former, current in FORMER_NAMES.items()) + b"\0"
