"""The daily events: every day of every public holiday of the 63 countries.
A day's holidays are written as one flowing text, "Name: country, country",
each holiday from a new line, over the two lines of the events panel; each
two lines are one calendar line, event and note, shown for ten seconds."""
import unicodedata
from collections import defaultdict

from PIL import ImageFont

from .ansi import ansi_bytes, ansi_text

FIRST_YEAR, LAST_YEAR = 1999, 2040
# The events panel of the 640 x 480 layout is 326 pixels wide less a margin
# of 4 on each side, and shows 11-point Times at 96 dots per inch (15 pixels).
PANEL_WIDTH = 318
PANEL_LINES = 2
PANEL_FONT = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
PANEL_FONT_PIXELS = 15
ELLIPSIS = "\u2026"


class PanelText:
    def __init__(self):
        self.font = ImageFont.truetype(PANEL_FONT, PANEL_FONT_PIXELS)

    def fits(self, text):
        return self.font.getlength(text) <= PANEL_WIDTH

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
        """The holiday over pages of the panel's lines; a page that goes on
        with the list names the holiday again first."""
        rest = [c + ("," if i < len(countries) - 1 else "") for i, c in enumerate(countries)]
        heading = self.heading(name, rest[0])
        pages = []
        while rest:
            lines = self.wrapped(heading + rest)[:PANEL_LINES]
            shown = sum(len(line) for line in lines) - len(heading)
            pages.append([" ".join(line) for line in lines])
            rest = rest[shown:]
        return pages

    def heading(self, name, first_country):
        """The name's words and a colon; the few names so long that no
        country would fit beside them lose their last words to an ellipsis."""
        words = name.split()
        heading = words[:-1] + [words[-1] + ":"]
        while len(self.wrapped(heading + [first_country])) > PANEL_LINES:
            words.pop()
            heading = words + [ELLIPSIS + ":"]
        return heading


def alphabetical(name):
    """Sorting key that puts Côte d'Ivoire among the C's."""
    return unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().lower()


def day_pages(holidays, panel):
    """holidays: (name, countries) in the order shown. Pages of at most the
    panel's lines; a holiday of a single line may share a page with the
    holiday before it."""
    pages = []
    for name, countries in holidays:
        for page in panel.holiday_pages(name, countries):
            if pages and len(pages[-1]) + len(page) <= PANEL_LINES:
                pages[-1] = pages[-1] + page
            else:
                pages.append(page)
    return pages


def event_lines(holidays, country_names):
    """holidays: dicts of date (yyyy-mm-dd), name and ISO country code.
    Lines in date order; on one date the holidays of more countries first."""
    observers = defaultdict(lambda: defaultdict(set))
    for holiday in holidays:
        year = int(holiday["date"][:4])
        if FIRST_YEAR <= year <= LAST_YEAR:
            observers[holiday["date"]][ansi_text(holiday["name"])].add(country_names[holiday["country"]])
    panel = PanelText()
    lines = []
    for date in sorted(observers):
        year, month, day = date.split("-")
        shown = sorted(observers[date].items(), key=lambda item: (-len(item[1]), item[0]))
        holidays_of_day = [(name, sorted(countries, key=alphabetical)) for name, countries in shown]
        for page in day_pages(holidays_of_day, panel):
            lines.append("\t".join([f"{day}/{month}/{year}"] + page))
    return lines


def calendar_text(lines, padding=64):
    text = ansi_bytes("\r\n".join(lines) + "\r\n") + b"\0"
    padded = -(-len(text) // padding) * padding
    return text + bytes(padded - len(text))
