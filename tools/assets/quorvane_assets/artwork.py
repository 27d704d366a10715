"""The logo, the web button, the clock panel and the nine advertisements,
drawn in true colour; they are reduced to the shared palette afterwards."""
import io

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFont

FONT_FOLDER = "/usr/share/fonts/truetype/liberation/"
WHITE = (255, 255, 255)
LIGHT_GREY = (220, 220, 220)
GREY = (192, 192, 192)
DIM_GREY = (150, 150, 150)
RED = (208, 0, 32)
PANEL_TOP = (34, 40, 58)
PANEL_BOTTOM = (10, 12, 20)


def font(face, size):
    return ImageFont.truetype(FONT_FOLDER + f"Liberation{face}.ttf", size)


def vertical_gradient(width, height, top, bottom):
    t = np.linspace(0, 1, height)[:, None, None]
    rows = np.array(top, float) * (1 - t) + np.array(bottom, float) * t
    return Image.fromarray(np.repeat(np.rint(rows), width, axis=1).astype(np.uint8), "RGB")


def png_file(picture):
    out = io.BytesIO()
    Image.fromarray(picture, "RGB").save(out, "PNG", optimize=True)
    return out.getvalue()


def pixels(image):
    return np.array(image.convert("RGB"), dtype=np.uint8)


def globe_emblem(picture, size):
    """A globe picture reduced to size, on black."""
    return Image.fromarray(picture, "RGB").resize((size, size), Image.Resampling.LANCZOS)


def text_width(draw, text, face):
    left, _, right, _ = draw.textbbox((0, 0), text, font=face)
    return right - left


def wrapped(draw, text, face, width):
    lines, line = [], ""
    for word in text.split():
        candidate = f"{line} {word}".strip()
        if line and text_width(draw, candidate, face) > width:
            lines.append(line)
            line = word
        else:
            line = candidate
    return lines + [line] if line else lines


def draw_paragraph(draw, xy, text, face, width, fill, leading):
    x, y = xy
    for line in wrapped(draw, text, face, width):
        draw.text((x, y), line, font=face, fill=fill)
        y += leading
    return y


def logo(globe_picture):
    """200 x 101: a small globe and the name, on black."""
    image = Image.new("RGB", (200, 101), (0, 0, 0))
    image.paste(globe_emblem(globe_picture, 64), (6, 18))
    draw = ImageDraw.Draw(image)
    draw.text((78, 20), "The", font=font("Serif-Italic", 17), fill=LIGHT_GREY)
    draw.text((76, 38), "Quorvane", font=font("Serif-Bold", 27), fill=WHITE)
    draw.line((78, 71, 194, 71), fill=RED, width=2)
    draw.text((79, 75), "WORLD DESK SCREEN SAVER", font=font("Sans-Regular", 8), fill=GREY)
    return pixels(image)


def web_button():
    """199 x 21: an invitation to the home page."""
    image = vertical_gradient(199, 21, (60, 72, 110), (22, 26, 44))
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 0, 198, 20), outline=(90, 104, 150))
    draw.ellipse((6, 4, 18, 16), fill=(40, 100, 170), outline=(150, 190, 230))
    draw.line((12, 4, 12, 16), fill=(150, 190, 230))
    draw.line((6, 10, 18, 10), fill=(150, 190, 230))
    label = "Visit the Quorvane home page \u00bb"
    face = font("Sans-Bold", 11)
    draw.text((25, 3), label, font=face, fill=WHITE)
    return pixels(image)


CLOCK_CENTRE = (130, 29)
DIAL_RADIUS = 22


def clock_panel():
    """160 x 60: a dark panel with a dial centred at (130, 29), room on the
    left for the city name and a free corner at the bottom right for am/pm."""
    image = vertical_gradient(160, 60, PANEL_TOP, PANEL_BOTTOM)
    draw = ImageDraw.Draw(image)
    draw.line((0, 0, 159, 0), fill=(70, 78, 100))
    draw.line((0, 59, 159, 59), fill=(0, 0, 0))
    _dial(draw, CLOCK_CENTRE)
    return pixels(image)


def _dial(draw, centre):
    """The clock's dial with its hour marks, without hands (the saver draws them)."""
    cx, cy = centre
    r = DIAL_RADIUS
    draw.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), fill=(90, 96, 110))
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(18, 22, 34))
    for hour in range(12):
        angle = np.radians(hour * 30)
        inner = 18.5 if hour % 3 == 0 else 19.5
        x0, y0 = cx + inner * np.sin(angle), cy - inner * np.cos(angle)
        x1, y1 = cx + 21.5 * np.sin(angle), cy - 21.5 * np.cos(angle)
        draw.line((x0, y0, x1, y1), fill=LIGHT_GREY if hour % 3 == 0 else DIM_GREY,
                  width=2 if hour % 3 == 0 else 1)
    draw.ellipse((cx - 2, cy - 2, cx + 2, cy + 2), fill=GREY)


def _hand(draw, centre, length, width, hours, colour):
    cx, cy = centre
    angle = np.radians(hours * 30)
    draw.line((cx, cy, cx + length * np.sin(angle), cy - length * np.cos(angle)), fill=colour, width=width)


class Advert:
    """A panel with a picture on one side and a headline and text on the other."""

    def __init__(self, size):
        self.image = vertical_gradient(*size, PANEL_TOP, PANEL_BOTTOM)
        self.draw = ImageDraw.Draw(self.image)
        width, height = size
        self.draw.rectangle((0, 0, width - 1, height - 1), outline=(80, 88, 120))

    HEADLINE = ("Serif-Bold", 15, 17)  # face, size, leading
    BODY = ("Sans-Regular", 10, 13)
    RULE_SPACE = 9

    def _lines(self, text, style, width):
        return wrapped(self.draw, text, font(*style[:2]), width)

    def text_height(self, title, text, width):
        return (len(self._lines(title, self.HEADLINE, width)) * self.HEADLINE[2] + self.RULE_SPACE
                + len(self._lines(text, self.BODY, width)) * self.BODY[2])

    def headline(self, xy, text, width):
        face, size, leading = self.HEADLINE
        y = draw_paragraph(self.draw, xy, text, font(face, size), width, WHITE, leading)
        self.draw.line((xy[0], y + 3, xy[0] + min(width, 60), y + 3), fill=RED, width=2)
        return y + self.RULE_SPACE

    def body(self, xy, text, width):
        face, size, leading = self.BODY
        return draw_paragraph(self.draw, xy, text, font(face, size), width, LIGHT_GREY, leading)

    def footer(self, text):
        width, height = self.image.size
        face = font("Sans-Regular", 9)
        self.draw.text((width - 8 - text_width(self.draw, text, face), height - 15), text,
                       font=face, fill=DIM_GREY)

    def paste(self, picture, xy):
        """Pictures on black (the globe, the clock) are laid over the panel
        by keeping the lighter of the two, so their black does not show."""
        box = (xy[0], xy[1], xy[0] + picture.size[0], xy[1] + picture.size[1])
        self.image.paste(ImageChops.lighter(self.image.crop(box), picture.convert("RGB")), xy)

    def pixels(self):
        return pixels(self.image)


WIDE = (255, 130)
TALL = (156, 229)


def _wide(picture, title, text):
    ad = Advert(WIDE)
    ad.paste(picture, (10, (130 - picture.size[1]) // 2))
    left = 20 + picture.size[0]
    width = 245 - left
    top = (130 - ad.text_height(title, text, width)) // 2
    y = ad.headline((left, top), title, width)
    ad.body((left, y), text, width)
    return ad


def _marker_and_connector(globe, point):
    """A marker on the globe with the red line the saver draws to a name."""
    image = globe.copy()
    draw = ImageDraw.Draw(image)
    x, y = point
    draw.line((x, y, x, 8, globe.size[0] - 2, 8), fill=RED)
    draw.ellipse((x - 2, y - 2, x + 2, y + 2), fill=WHITE, outline=(0, 0, 0))
    return image


def _spin_arrows(globe):
    image = globe.copy()
    draw = ImageDraw.Draw(image)
    w, h = image.size
    for tip, direction in ((4, -1), (w - 5, 1)):
        draw.polygon([(tip, h // 2), (tip - direction * 10, h // 2 - 9),
                      (tip - direction * 10, h // 2 + 9)], fill=WHITE, outline=(0, 0, 0))
    return image


def _clock_picture():
    """A dial as the saver shows it, hands at ten past ten, on black so that
    the advertisement's own panel shows round it."""
    image = Image.new("RGB", (64, 58), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    centre = (CLOCK_CENTRE[0] - 96, CLOCK_CENTRE[1] - 1)
    _dial(draw, centre)
    _hand(draw, centre, DIAL_RADIUS - 3, 1, 10 / 60 * 12, GREY)
    _hand(draw, centre, DIAL_RADIUS // 2, 2, 10 + 10 / 60, RED)
    draw.ellipse((centre[0] - 2, centre[1] - 2, centre[0] + 2, centre[1] + 2), fill=GREY)
    return image


def _flag_grid(flags, columns, cell):
    rows = (len(flags) + columns - 1) // columns
    grid = Image.new("RGB", (columns * cell[0], rows * cell[1]), (0, 0, 0))
    for k, flag in enumerate(flags):
        image = Image.fromarray(flag, "RGB")
        image = image.resize((cell[0] - 4, cell[1] - 4), Image.Resampling.LANCZOS)
        grid.paste(image, ((k % columns) * cell[0] + 2, (k // columns) * cell[1] + 2))
    return grid


def advertisements(globe_pictures, marker, flags, holiday_countries, city_count):
    """AD1 to AD9. marker: (picture number, (x, y)) of a country to point at;
    flags: one per country; holiday_countries: how many countries the
    calendar covers; city_count: how many cities the clocks offer."""
    country_count = len(flags)
    small = globe_emblem(globe_pictures[10], 100)
    picture, (mx, my) = marker
    scale = 100 / 312
    pointed = _marker_and_connector(globe_emblem(globe_pictures[picture], 100),
                                    (int(mx * scale), int(my * scale)))
    ads = {}
    ads["AD1"] = _wide(pointed, "Point at a country",
                       "Move the mouse and the globe stops. Point at a country to see "
                       "its name; click it for its flag and profile.")
    ads["AD2"] = _wide(_spin_arrows(globe_emblem(globe_pictures[20], 100)), "Spin the world",
                       "Hold the left button on the globe's left or right edge and "
                       "the Earth turns under your hand.")
    ads["AD3"] = _wide(_clock_picture(), "Five world clocks",
                       "Click one of the four city clocks and choose its city from the "
                       f"list of {city_count}.")
    ads["AD4"] = _wide(globe_emblem(globe_pictures[16], 100), "What's on today",
                       f"Beside the date: the public holidays of {holiday_countries} of the "
                       f"globe's {country_count} countries, every day from 1999 to 2040.")
    tall = Advert(TALL)
    y = tall.headline((10, 10), f"{country_count} countries", 136)
    y = tall.body((10, y), "Area, capital, currency and more for each, with its flag.", 136)
    grid = _flag_grid(flags[:20], 4, (34, 24))
    tall.image.paste(grid, ((156 - grid.size[0]) // 2, y + 6))
    tall.footer("The Quorvane")
    ads["AD5"] = tall
    ads["AD6"] = _wide(globe_emblem(globe_pictures[26], 100), "Always on time",
                       "Each clock keeps its city's own time, summer time and all, "
                       "from your computer's clock.")
    tall = Advert(TALL)
    y = tall.headline((10, 10), "Visit the home page", 136)
    y = tall.body((10, y), "Click the web button at the bottom left of the screen. "
                  "Your browser opens the Quorvane home page: how to use the saver, "
                  "and where its data comes from.", 136)
    tall.paste(small.resize((70, 70), Image.Resampling.LANCZOS), (43, min(y + 8, 229 - 96)))
    tall.footer("The Quorvane")
    ads["AD7"] = tall
    ads["AD8"] = _wide(globe_emblem(globe_pictures[4], 100), "Your desk, your password",
                       "Set a password in the settings and the saver asks for it "
                       "before it ends.")
    ads["AD9"] = _wide(small, "The mouse is welcome",
                       "Moving the mouse never ends the saver. A key, or the right "
                       "button, does.")
    return {name: ad.pixels() for name, ad in ads.items()}
