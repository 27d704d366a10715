"""The country profiles: a head of area, capital and currency, then sections
of figures, each headed by the year of most of its data."""
from PIL import ImageFont

from .ansi import ansi_bytes, ansi_text
from .countries import record_names
from .factbook import Figure

ROW_LIMIT = 39
# The narrowest profile table is 201 pixels wide; labels start 8 pixels in
# and values end at the right edge, in 8-point Arial (11 pixels at 96 dpi).
TABLE_WIDTH = 201
LABEL_INDENT = 8
SMALLEST_GAP = 6
TABLE_FONT = ImageFont.truetype("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 11)
PADDING = 64
WORLD_BANK_YEAR = "2014"
HDI_YEAR = "2011"
WORLD_COUNTRIES_YEAR = "2025"


def row(label, value):
    return f"\t{label}\t{value}"


def fits(label, value):
    room = TABLE_WIDTH - LABEL_INDENT - SMALLEST_GAP
    return (len(row(label, value)) <= ROW_LIMIT
            and TABLE_FONT.getlength(label) + TABLE_FONT.getlength(value) <= room)


NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]


def counted(count):
    """A count as an editor writes it in running text: words up to nine."""
    return NUMBER_WORDS[count] if count < len(NUMBER_WORDS) else str(count)


def listed(names, shown):
    """The first `shown` names, and how many more there are: "Shona,
    Ndebele and 14 more"."""
    rest = len(names) - shown
    return ", ".join(names[:shown]) + (f" and {counted(rest)} more" if rest else "")


def one_row_list(label, names):
    """As many names as fit on one row, then how many more there are; a
    list of one is its name."""
    for shown in range(len(names), 0, -1):
        if fits(label, listed(names, shown)):
            return row(label, listed(names, shown))
    raise ValueError(f"{label}: {names[0]} does not fit its row")


# A row's fields are split at runs of TABs, so a row that only continues the
# value above needs a label of its own: a blank one.
CONTINUED = " "


def wrapped_list(label, names, most_rows=3):
    """The names over at most most_rows rows, the later ones right-aligned
    under the first; a list too long for them ends its last row with how
    many more there are."""
    for shown in range(len(names), 0, -1):
        rows = wrapped_rows(label, names[:shown], len(names) - shown)
        if len(rows) <= most_rows:
            return rows
    raise ValueError(f"{label}: {names[0]} does not fit its row")


def wrapped_rows(label, names, more):
    """The names, then "and N more" when `more`, each row as full as it fits."""
    words = [f"{name}," for name in names[:-1]] + [names[-1]]
    if more:
        words[-1] = words[-1].rstrip(",")
        words += [f"and {counted(more)} more"]
    rows, line, current_label = [], "", label
    for word in words:
        candidate = f"{line} {word}" if line else word
        if line and not fits(current_label, candidate):
            rows.append(row(current_label, line))
            current_label, line = CONTINUED, word
        else:
            line = candidate
    return rows + [row(current_label, line)]


def millions(count):
    if count >= 1e9:
        return f"{count / 1e9:.2f} billion"
    if count >= 1e6:
        return f"{count / 1e6:.1f} million"
    return f"{round(count):,}"


class StatisticsTable:
    """One of spData's tables, whose rows carry an ISO alpha-2 code and a
    country name: a country is found by its code, or by one of its names
    where the table has no code for it (Natural Earth writes -99, and R
    reads Namibia's "NA" as missing)."""

    def __init__(self, rows, name_column):
        self.by_code, self.by_name = {}, {}
        for row in rows:
            if len(row["iso_a2"]) == 2 and row["iso_a2"] != "NA":
                self.by_code[row["iso_a2"]] = row
            self.by_name.setdefault(row[name_column], row)

    def row_of(self, record):
        """The row of a world-countries record, or None."""
        if record["cca2"] in self.by_code:
            return self.by_code[record["cca2"]]
        return next((self.by_name[n] for n in record_names(record) if n in self.by_name), None)


class ProfileData:
    """The figures of one country: spData's World Bank tables (either may
    lack the country), its Factbook profile and its world-countries record."""

    def __init__(self, world, world_bank, factbook, record, names_by_cca3):
        self.tables = {"world": world or {}, "world_bank": world_bank or {}}
        self.factbook = factbook
        self.record = record
        self.names_by_cca3 = names_by_cca3


# Where world-countries' head figures would mislead: the city people call
# Hong Kong's capital is Hong Kong itself (the dataset names the old City of
# Victoria); Zimbabwe pays in Zimbabwe Gold and US dollars (the dataset lists
# every currency it once allowed); Venezuela's bolívar goes by its plain name.
CAPITALS = {"HK": "Hong Kong"}
CURRENCIES = {"ZW": ["Zimbabwe Gold", "US dollar"], "VE": ["Venezuelan bolívar"]}


def head(data):
    """Area, capital and currency, one row each. A country of several
    capitals (South Africa) shows the seat of its government, which the
    dataset names first."""
    record = data.record
    capital = CAPITALS.get(record["cca2"], record["capital"][0])
    currencies = CURRENCIES.get(record["cca2"], [c["name"] for c in record["currencies"].values()])
    return [row("Area", f"{round(record['area']):,} km\u00b2"),
            row("Capital", ansi_text(capital)),
            one_row_list("Currency", [ansi_text(c) for c in currencies])]


def spdata(table, column, year=WORLD_BANK_YEAR):
    """A figure of one of spData's tables, whose columns are each of one year."""
    def figure(data):
        value = data.tables[table].get(column)
        return None if value in (None, "", "NA") else Figure(float(value), year)
    return figure


def factbook(field):
    return lambda data: data.factbook.figure(field)


def either(label, written, *sources):
    """A row shown from the first of its sources that has the figure."""
    return [(label, written, source) for source in sources]


def share(value):
    return f"{value:.1f}%"


def whole(value):
    return f"{round(value):,}"


# The rows in the order shown. spData comes first; the Factbook fills the
# rows it leaves empty, where its figure is written the same way, or under
# a label of its own.
PEOPLE = [
    either("Population", millions, spdata("world", "pop"), factbook("population")),
    either("Population growth", lambda v: f"{v:.2f}% a year",
           spdata("world_bank", "pop_growth"), factbook("population_growth")),
    either("In towns and cities", millions, spdata("world_bank", "urban_pop"))
    + either("In towns and cities", share, factbook("urban_share")),
    either("Life expectancy", lambda v: f"{v:.1f} years", spdata("world", "lifeExp"), factbook("life_expectancy")),
    either("Adults who can read", share, spdata("world_bank", "literacy"), factbook("literacy")),
    either("Human development", lambda v: f"{v:.3f}", spdata("world_bank", "HDI", HDI_YEAR)),
]
ECONOMY = [
    either("GDP a person, 2011 PPP $", whole, spdata("world", "gdpPercap"))
    # The Factbook's dollars are those of the figure's own year.
    + either("GDP a person, PPP $", whole, factbook("gdp_a_person")),
    either("Unemployment", share, spdata("world_bank", "unemployment"), factbook("unemployment")),
]


def dated_rows(data, rows):
    """The label, written value and year of each row that has a figure; a
    missing figure is left out."""
    found = []
    for sources in rows:
        for label, written, source in sources:
            figure = source(data)
            if figure is not None:
                found.append((label, written(figure.value), figure.year))
                break
    return found


def section_year(dated):
    """The year most of a section's figures are of; on a tie, spData's."""
    years = [year for _, _, year in dated]
    return min(set(years), key=lambda year: (-years.count(year), year != WORLD_BANK_YEAR, year)) if years else None


def figure_section(data, rows):
    """A section's year and rows; a figure of another year says so."""
    dated = dated_rows(data, rows)
    year = section_year(dated)
    return year, [row(label if figure_year == year else f"{label}, {figure_year}", value)
                  for label, value, figure_year in dated]


def people(data):
    return figure_section(data, PEOPLE)


def economy(data):
    return figure_section(data, ECONOMY)


def land_and_language(data):
    record = data.record
    rows = [row("Region", ansi_text(record["subregion"] or record["region"]))]
    rows += wrapped_list("Languages", sorted(ansi_text(n) for n in record["languages"].values()))
    neighbours = sorted(ansi_text(data.names_by_cca3[c]) for c in record["borders"])
    rows += wrapped_list("Neighbours", neighbours) if neighbours else [row("Neighbours", "none by land")]
    return WORLD_COUNTRIES_YEAR, rows


def codes(data):
    record = data.record
    dialling = record["idd"]["root"]
    if len(record["idd"]["suffixes"]) == 1:
        dialling += record["idd"]["suffixes"][0]
    return WORLD_COUNTRIES_YEAR, [row("Internet domain", record["tld"][0]),
                                  row("Dialling code", dialling),
                                  row("ISO code", f"{record['cca2']}, {record['cca3']}")]


# Each section gives its year and its rows.
SECTIONS = [("People", people), ("The economy", economy),
            ("Land and language", land_and_language), ("Codes", codes)]


def profile_lines(comment_id, name, data):
    lines = [f";{comment_id}", f";{name}"] + head(data)
    for heading, section in SECTIONS:
        year, rows = section(data)
        if rows:
            lines += [f"{heading}\t{year}"] + rows
    too_long = [line for line in lines[2:] if line.startswith("\t") and not fits(*line[1:].split("\t"))
                or len(line) > ROW_LIMIT]
    if too_long:
        raise ValueError(f"rows too long for the profile of {name}: {too_long}")
    return lines


def profile_text(lines):
    text = ansi_bytes("\r\n".join(lines) + "\r\n")
    padded = (len(text) // PADDING + 1) * PADDING
    return text + bytes(padded - len(text))
