"""The daily events: every public holiday of the 63 countries, one line per
holiday name and date, with the countries that observe it in the note."""
import unicodedata
from collections import defaultdict

from PIL import ImageFont

from .ansi import ansi_bytes, ansi_text

FIRST_YEAR, LAST_YEAR = 1999, 2040
NOTE_PREFIX = "Public holiday in: "
# The events panel of the 640 x 480 layout is 326 pixels wide less a margin
# of 4 on each side, and shows 11-point Times at 96 dots per inch (15 pixels).
PANEL_WIDTH = 318
PANEL_FONT = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
PANEL_FONT_PIXELS = 15
ELLIPSIS = "\u2026"


class PanelText:
    def __init__(self):
        self.font = ImageFont.truetype(PANEL_FONT, PANEL_FONT_PIXELS)

    def fits(self, text):
        return self.font.getlength(text) <= PANEL_WIDTH

    def shortened(self, text):
        """The text, or as many of its words as fit followed by an ellipsis."""
        if self.fits(text):
            return text
        words = text.split()
        while words and not self.fits(" ".join(words) + ELLIPSIS):
            words.pop()
        return " ".join(words) + ELLIPSIS

    def country_notes(self, names):
        """Notes naming the countries, as many to a note as fit the panel."""
        notes, shown = [], []
        for name in names:
            if shown and not self.fits(NOTE_PREFIX + ", ".join(shown + [name])):
                notes.append(NOTE_PREFIX + ", ".join(shown))
                shown = []
            shown.append(name)
        return notes + [NOTE_PREFIX + ", ".join(shown)]


def alphabetical(name):
    """Sorting key that puts Côte d'Ivoire among the C's."""
    return unicodedata.normalize("NFKD", name).encode("ascii", "ignore").decode().lower()


def event_lines(holidays, country_names):
    """holidays: dicts of date (yyyy-mm-dd), name and ISO country code.
    Lines in date order; on one date the holidays of more countries first."""
    observers = defaultdict(set)
    for holiday in holidays:
        year = int(holiday["date"][:4])
        if FIRST_YEAR <= year <= LAST_YEAR:
            observers[(holiday["date"], ansi_text(holiday["name"]))].add(country_names[holiday["country"]])
    panel = PanelText()
    lines = []
    for (date, name), countries in sorted(observers.items(),
                                          key=lambda item: (item[0][0], -len(item[1]), item[0][1])):
        year, month, day = date.split("-")
        event = panel.shortened(name)
        for note in panel.country_notes(sorted(countries, key=alphabetical)):
            lines.append(f"{day}/{month}/{year}\t{event}\t{note}")
    return lines


def calendar_text(lines, padding=64):
    text = ansi_bytes("\r\n".join(lines) + "\r\n") + b"\0"
    padded = -(-len(text) // padding) * padding
    return text + bytes(padded - len(text))
