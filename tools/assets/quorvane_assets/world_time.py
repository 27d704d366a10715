"""The time-zone list of the settings dialog and the clock cities."""
import re
import struct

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

# (name, standard offset east of GMT in minutes, daylight-saving rule code)
CITIES = [
    ("Honolulu", -600, 3), ("Anchorage", -540, 2), ("Chicago", -360, 2),
    ("Mexico City", -360, 2), ("San Francisco", -480, 2), ("Los Angeles", -480, 2),
    ("New York", -300, 2), ("Buenos Aires", -180, 3), ("Rio de Janeiro", -180, 6),
    ("London", 0, 1), ("Cardiff", 0, 1), ("Edinburgh", 0, 1), ("Berlin", 60, 1),
    ("Bonn", 60, 1), ("Barcelona", 60, 1), ("Brussels", 60, 1), ("Copenhagen", 60, 1),
    ("Frankfurt", 60, 1), ("Amsterdam", 60, 1), ("Warsaw", 60, 1), ("Milan", 60, 1),
    ("Munich", 60, 1), ("Geneva", 60, 1), ("Lisbon", 60, 1), ("Luxembourg", 60, 1),
    ("Madrid", 60, 1), ("Paris", 60, 1), ("Prague", 60, 1), ("Rome", 60, 1),
    ("Athens", 120, 1), ("Cairo", 120, 7), ("Tel Aviv", 120, 8), ("Baghdad", 180, 9),
    ("Moscow", 180, 1), ("St. Petersburg", 180, 1), ("Tehran", 210, 10),
    ("Islamabad", 300, 3), ("Bombay", 330, 3), ("New Delhi", 330, 3), ("Hanoi", 420, 3),
    ("Beijing", 480, 3), ("Hong Kong", 480, 3), ("Perth", 480, 3), ("Singapore", 480, 3),
    ("Tokyo", 540, 3), ("Adelaide", 570, 4), ("Darwin", 570, 3), ("Canberra", 600, 4),
    ("Melbourne", 600, 4), ("Sydney", 600, 4), ("Vladivostok", 600, 1),
    ("Wellington", 720, 5),
]

END_OF_TABLE = -1
TIME_ZONES_STORED_SIZE = 1856
CITIES_STORED_SIZE = 672


def zero_padded(data, size):
    if len(data) > size:
        raise ValueError(f"{len(data)} bytes do not fit in {size}")
    return data + bytes(size - len(data))


def ansi(text):
    return text.encode("cp1252") + b"\0"


def offset_of_name(name):
    sign, hours, minutes = re.match(r"\(GMT([+-])(\d\d):(\d\d)\)", name).groups()
    return (1 if sign == "+" else -1) * (int(hours) * 60 + int(minutes))


def time_zones_table():
    records = b"".join(struct.pack("<h", offset_of_name(name)) + ansi(name)
                       for name in TIME_ZONE_NAMES)
    return zero_padded(records + struct.pack("<h", END_OF_TABLE) + b"\0",
                       TIME_ZONES_STORED_SIZE)


def cities_table():
    records = b"".join(struct.pack("<hh", minutes, code) + ansi(name)
                       for name, minutes, code in CITIES)
    return zero_padded(records + struct.pack("<hh", END_OF_TABLE, 0) + b"\0",
                       CITIES_STORED_SIZE)
