"""The daily events: every day of every public holiday of the 63 countries.
Each holiday is written "Name: country, country" over the two lines of the
events panel, for the panel's width in each layout; each two lines are one
calendar line, event and note, shown for ten seconds."""
import unicodedata
from collections import defaultdict

from PIL import ImageFont

from .ansi import ansi_bytes, ansi_text

FIRST_YEAR, LAST_YEAR = 1999, 2040
# The events panel is 326, 452 or 624 pixels wide in the three layouts, less
# a margin of 4 on each side, and shows two lines of 11-point Times at 96
# dots per inch (15 pixels). Each layout has a calendar of its own, by name.
CALENDARS = [("TDATA", 318), ("TDATA800", 444), ("TDATA1024", 616)]
PANEL_LINES = 2
PANEL_FONT = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
PANEL_FONT_PIXELS = 15
ELLIPSIS = "\u2026"
CONTINUED = "continued"

# date-holidays names a few holidays only in their own language, or spells
# them in ways an English reader stumbles on; these are the names the
# calendar shows instead. One holiday under two spellings (Anzac Day, Eid)
# takes the more common, so that its countries share one list.
ENGLISH_NAMES = {
    "Staatsfeiertag": "Labour Day",
    "Bundesfeiertag": "Swiss National Day",
    "Día de la Constitución Española": "Constitution Day",
    "Fiesta Nacional de España": "National Day",
    "Día adicional": "Additional Holiday",
    "Implantação da República": "Republic Day",
    "Restauração da Independência": "Restoration of Independence",
    "Holyday for Fetr Eeid": "Eid al-Fitr Holiday",
    "Id el Fitr": "End of Ramadan (Eid al-Fitr)",
    "Id el Kabir": "Feast of the Sacrifice (Eid al-Adha)",
    "Ashoura": "Day of Ashura",
    "Ashura": "Day of Ashura",
    "Tasoua": "Tasua",
    "Arbaeen-e Hosseini": "Arbaeen",
    "Birthday of Muhammad Prophet": "Birthday of Muhammad (Mawlid)",
    "Mabaas of Muhammad": "Mab'ath of Muhammad",
    "Martyrdom of Fatima-Zahara": "Martyrdom of Fatimah",
    "Nationalization of the Iranian oil industry": "Oil Nationalization Day",
    "Ash Sunday": "Clean Monday",
    "ANZAC Day": "Anzac Day",
    "ANZAC Day (substitute day)": "Anzac Day (substitute day)",
    "The forth day of the Chinese New Year": "The fourth day of the Chinese New Year",
    "Day of victory over fascism": "Day of Victory over Fascism",
    "Simchat Torah/ Shmini Atzeret": "Simchat Torah (Shemini Atzeret)",
    "Worker's Day": "Workers' Day",
    "Worker's Day (substitute day)": "Workers' Day (substitute day)",
    "National holiday": "National Holiday",
}


# date-holidays keeps a few days of fixed date by the rule of another
# calendar that has since moved: Bangladesh's by the Bengali calendar as it
# was before its revision of 2019, which puts them a day late from 2019 or
# 2020 on. These are the month and day they are kept on.
FIXED_DAYS = {
    ("BD", "Language Martyrs' Day"): "02-21",
    ("BD", "Victory Day"): "12-16",
    ("BD", "Christmas Day"): "12-25",
}


# It dates Bangladesh's feasts that move with the moon only for 2016 to 2020,
# and puts each on one day of the year in every other; the calendar gives
# them only in the years it dates them.
DATED_YEARS = {
    ("BD", "Buddha's Birthday"): range(2016, 2021),
    ("BD", "Krishna Janmashtami"): range(2016, 2021),
    ("BD", "Durga Puja"): range(2016, 2021),
}


def kept_date(holiday):
    """The holiday's date (yyyy-mm-dd), on its fixed day where it has one;
    none in a year the data does not date it."""
    key = (holiday["country"], holiday["name"])
    if key in DATED_YEARS and int(holiday["date"][:4]) not in DATED_YEARS[key]:
        return None
    fixed = FIXED_DAYS.get(key)
    return holiday["date"][:5] + fixed if fixed else holiday["date"]


def english_name(name):
    """The holiday's name as the calendar shows it, with plain apostrophes
    throughout (the data mixes them)."""
    return ENGLISH_NAMES.get(name, name).replace("\u2019", "'")


class PanelText:
    def __init__(self, width):
        self.font = ImageFont.truetype(PANEL_FONT, PANEL_FONT_PIXELS)
        self.width = width

    def fits(self, text):
        return self.font.getlength(text) <= self.width

    def wrapped(self, tokens):
        """The tokens (words of a name, countries with their commas) over as
        many lines as they need, each line a list of tokens."""
        lines, line = [], []
        for token in tokens:
            if line and not self.fits(" ".join(line + [token])):
                lines.append(line)
                line = [token]
            else:
                line.append(token)
        return lines + [line]

    def holiday_pages(self, name, countries):
        """The holiday over pages of the panel's lines, each ending with a
        whole country's name; a page that goes on with the list names the
        holiday again, "Name, continued:"."""
        rest = [c + "," for c in countries]
        pages = []
        while rest:
            heading = self.heading(name, rest[0], continued=bool(pages))
            lines = self.wrapped(heading + rest)[:PANEL_LINES]
            shown = sum(len(line) for line in lines) - len(heading)
            lines[-1][-1] = lines[-1][-1].rstrip(",")
            pages.append([" ".join(line) for line in lines])
            rest = rest[shown:]
        return pages

    def heading(self, name, first_country, continued):
        """The name's words and a colon; the few names so long that no
        country would fit beside them lose their last words to an ellipsis."""
        words, cut = name.split(), False
        while True:
            shown = words + ([ELLIPSIS] if cut else [])
            heading = shown[:-1] + [shown[-1] + ",", CONTINUED + ":"] if continued else shown[:-1] + [shown[-1] + ":"]
            if len(self.wrapped(heading + [first_country])) <= PANEL_LINES:
                return heading
            words.pop()
            cut = True


def alphabetical(name):
    """Sorting key that puts Côte d'Ivoire among the C's."""
    return unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().lower()


def event_lines(holidays, country_names, panel_width):
    """holidays: dicts of date (yyyy-mm-dd), name and ISO country code.
    Lines in date order, each one page of one holiday; on one date the
    holidays of more countries first."""
    observers = defaultdict(lambda: defaultdict(set))
    for holiday in holidays:
        date = kept_date(holiday)
        if date and FIRST_YEAR <= int(date[:4]) <= LAST_YEAR:
            observers[date][ansi_text(english_name(holiday["name"]))].add(country_names[holiday["country"]])
    panel = PanelText(panel_width)
    lines = []
    for date in sorted(observers):
        year, month, day = date.split("-")
        shown = sorted(observers[date].items(), key=lambda item: (-len(item[1]), item[0]))
        for name, countries in shown:
            for page in panel.holiday_pages(name, sorted(countries, key=alphabetical)):
                lines.append("\t".join([f"{day}/{month}/{year}"] + page))
    return lines


def calendar_text(lines, padding=64):
    text = ansi_bytes("\r\n".join(lines) + "\r\n") + b"\0"
    padded = -(-len(text) // padding) * padding
    return text + bytes(padded - len(text))
