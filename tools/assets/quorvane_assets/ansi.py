"""Text in the Windows ANSI code page (1252)."""
import unicodedata

# Letters that have no decomposition into a base letter and an accent.
_PLAIN_LETTERS = str.maketrans({"ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ı": "i", "ħ": "h",
                                "‐": "-", "–": "-", "—": "-", "’": "'", "‘": "'"})


def ansi_text(text):
    """The text itself where the code page has its letters, otherwise the
    nearest plain letters (Māori gives Maori)."""
    try:
        text.encode("cp1252")
        return text
    except UnicodeEncodeError:
        pass
    plain = []
    for letter in text.translate(_PLAIN_LETTERS):
        try:
            letter.encode("cp1252")
            plain.append(letter)
        except UnicodeEncodeError:
            base = "".join(c for c in unicodedata.normalize("NFKD", letter)
                           if not unicodedata.combining(c))
            plain.append(base if base.isascii() else "")
    return "".join(plain)


def ansi_bytes(text):
    return ansi_text(text).encode("cp1252")
