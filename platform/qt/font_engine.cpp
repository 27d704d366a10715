// Fonts through Qt: a face name is resolved to an installed family with
// fontconfig, realised as a QFont without antialiasing, measured with
// QFontMetrics and rendered into a coverage mask with QPainter.
#include "platform/qt/font_engine.h"
#include "platform/qt/qt_font.h"

#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/kernel/ansi.h"
#include "platform/kernel/start_trace.h"
#include "platform/qt/application.h"

namespace platform::qt {
namespace {

constexpr int kDefaultCellHeight = 16;

// Windows-1252 differs from Latin-1 only in 0x80–0x9F; its five unassigned
// codes there keep their own values.
QString ToQString(std::string_view text) {
    const std::u16string wide = AnsiToUtf16(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; });
    return lower;
}

// The installed faces to try for a Windows face name, best first.
// "MS Sans Serif" was a bitmap face, and the dialogs were laid out for its
// 8-point text: DejaVu Sans Condensed gives the same dialog base units at that
// size (6 × 13 pixels at 96 dpi) and keeps every label within its box, where
// the wider faces (Liberation Sans, DejaVu Sans) cut the longest ones.
std::vector<std::string> FontconfigNames(std::string_view face) {
    const std::string lower = Lowercase(face);
    if (lower == "timesnewroman") {
        return {"Times New Roman"};
    }
    if (lower == "ms sans serif") {
        return {"DejaVu Sans Condensed", "Liberation Sans"};
    }
    return {std::string(face)};
}

std::string GenericFamily(BYTE pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return "serif";
    case FF_SWISS:
        return "sans-serif";
    case FF_MODERN:
        return "monospace";
    default:
        return (pitchAndFamily & 0x03) == FIXED_PITCH ? "monospace" : "sans-serif";
    }
}

struct FontconfigMatch {
    std::string family;
    // Whether the family is the name asked for or one that fontconfig's rules
    // bind strongly in its place (the metric aliases), rather than the
    // fallback it offers for any name.
    bool stands;
};

FontconfigMatch MatchFamily(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::vector<std::string> bound;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding != FcValueBindingWeak && value.type == FcTypeString) {
            bound.push_back(Lowercase(reinterpret_cast<const char*>(value.u.s)));
        }
    }
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontconfigMatch found{name, false};
    // A face can carry several family names ("DejaVu Sans" and "DejaVu Sans
    // Condensed"); the one asked for is the one to give to Qt.
    FcChar8* family = nullptr;
    for (int i = 0; match != nullptr && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        const std::string candidate = reinterpret_cast<const char*>(family);
        if (i == 0) {
            found.family = candidate;
        }
        if (std::find(bound.begin(), bound.end(), Lowercase(candidate)) != bound.end()) {
            found = FontconfigMatch{candidate, true};
            break;
        }
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// A piece of start-up work on a thread of its own, once in a program. Never
// destroyed, as a program may end through exit() while it runs, which then
// waits for it first, so that no thread is inside a library while the
// process winds down. If no thread can be had, whoever needs the work done
// does it on the spot.
template <void (*Work)()>
class StartUpWork {
public:
    static StartUpWork& Instance() {
        static auto* work = new StartUpWork;
        return *work;
    }
    void Start() {
        if (std::exchange(m_started, true)) return;
        try {
            m_thread = std::thread(Work);
        } catch (const std::system_error&) {
            return;
        }
        std::atexit([] { Instance().Wait(); });
    }
    void Wait() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    bool m_started = false;
    std::thread m_thread;
};

// fontconfig reads its configuration and its caches of the installed fonts
// at its first use (about 5 ms): that is done while Qt starts, and finished
// before anything else runs. The thread reads the environment, which the C
// library does not guard against a variable added at the same time, so it
// must not outlive Qt's start: past it the program (and a test) may set
// what it likes.
void LoadFontconfig() { FcInit(); }
using FontconfigLoading = StartUpWork<LoadFontconfig>;

// Qt fills its font database (every installed face, from fontconfig's
// lists) when it is first asked for a font, about 1.5 ms of the first
// fonts. Qt's font database may be used from any thread, so it is filled
// from the end of Qt's start while the program makes ready what it will
// show; the first font waits for it, as does the application's end. The
// filling reads the environment (fontconfig's default languages), so
// nothing may add a variable until it is done: the program adds none past
// Qt's start, and a test that does waits for the filling first.
void FillFontDatabase() { QFontDatabase::families(); }
using FontDatabaseFilling = StartUpWork<FillFontDatabase>;

std::string MatchedFamily(std::string_view face, BYTE pitchAndFamily) {
    start_trace::Span span("fontconfig");
    if (!face.empty()) {
        for (const std::string& name : FontconfigNames(face)) {
            const FontconfigMatch match = MatchFamily(name);
            if (match.stands) {
                return match.family;
            }
        }
    }
    return MatchFamily(GenericFamily(pitchAndFamily)).family;
}

// A face is matched once: the same face at another size or weight is the
// same family, and each match walks fontconfig's whole list of fonts.
std::string ResolveFamily(std::string_view face, BYTE pitchAndFamily) {
    static auto* resolved = new std::map<std::pair<std::string, BYTE>, std::string>;
    const std::pair<std::string, BYTE> key{Lowercase(face), pitchAndFamily};
    auto found = resolved->find(key);
    if (found == resolved->end()) found = resolved->emplace(key, MatchedFamily(face, pitchAndFamily)).first;
    return found->second;
}

int CellHeightAt(QFont font, int pixelSize) {
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// A positive LOGFONT height asks for that cell height (ascent + descent).
int PixelSizeForCell(const QFont& font, int cellHeight) {
    int size = std::max(1, cellHeight * cellHeight / std::max(1, CellHeightAt(font, cellHeight)));
    while (size > 1 && CellHeightAt(font, size) > cellHeight) {
        --size;
    }
    while (CellHeightAt(font, size + 1) <= cellHeight) {
        ++size;
    }
    return size;
}

// Qt's fixed pitch is fontconfig's spacing, which fontconfig leaves out for
// monospaced fonts with a few wider or empty glyphs (Noto Sans Mono): the
// printable ASCII characters all advancing alike makes a font fixed too.
bool IsFixedPitch(const QFont& font) {
    if (QFontInfo(font).fixedPitch()) {
        return true;
    }
    const QFontMetrics measured(font);
    const int advance = measured.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c) {
        if (measured.horizontalAdvance(QLatin1Char(c)) != advance) {
            return false;
        }
    }
    return true;
}

BYTE FamilyByte(BYTE pitchAndFamily, bool fixedPitch) {
    if ((pitchAndFamily & 0xF0) != FF_DONTCARE) {
        return pitchAndFamily & 0xF0;
    }
    return fixedPitch ? FF_MODERN : FF_SWISS;
}

using FontKey = std::tuple<LONG, LONG, BYTE, BYTE, BYTE, BYTE, std::string>;

FontKey KeyOf(const LOGFONT& logFont) {
    return FontKey{logFont.lfHeight,   logFont.lfWeight,        logFont.lfItalic,
                   logFont.lfUnderline, logFont.lfStrikeOut,    logFont.lfPitchAndFamily,
                   Lowercase(std::string_view(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE)))};
}

}  // namespace

class RealFont final : public gdi::RealFont {
public:
    explicit RealFont(const LOGFONT& logFont) {
        FontDatabaseFilling::Instance().Wait();
        const std::string_view face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
        font_.setFamily(QString::fromStdString(ResolveFamily(face, logFont.lfPitchAndFamily)));
        font_.setWeight(QFont::Weight(std::clamp<LONG>(logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight, 1, 1000)));
        font_.setItalic(logFont.lfItalic != 0);
        font_.setUnderline(logFont.lfUnderline != 0);
        font_.setStrikeOut(logFont.lfStrikeOut != 0);
        font_.setKerning(false);
        font_.setStyleStrategy(QFont::NoAntialias);
        font_.setHintingPreference(QFont::PreferFullHinting);
        const LONG height = logFont.lfHeight;
        pixelSize_ = height < 0 ? int(-height) : PixelSizeForCell(font_, height == 0 ? kDefaultCellHeight : int(height));
        font_.setPixelSize(pixelSize_);
        metrics_ = Measure(logFont);
    }

    const QFont& Font() const { return font_; }
    const FontMetrics& Metrics() const { return metrics_; }

private:
    FontMetrics Measure(const LOGFONT& logFont) const {
        const QFontMetrics measured(font_);
        FontMetrics metrics;
        metrics.ascent = measured.ascent();
        metrics.descent = measured.descent();
        metrics.internalLeading = std::max(0, metrics.ascent + metrics.descent - pixelSize_);
        metrics.externalLeading = std::max(0, measured.leading());
        metrics.averageCharWidth = measured.horizontalAdvance(QLatin1Char('x'));
        metrics.maxCharWidth = measured.maxWidth();
        metrics.weight = font_.weight();
        metrics.fixedPitch = IsFixedPitch(font_);
        metrics.family = FamilyByte(logFont.lfPitchAndFamily, metrics.fixedPitch);
        return metrics;
    }

    QFont font_;
    int pixelSize_ = 0;
    FontMetrics metrics_;
};

namespace {

// One realised font per distinct LOGFONT, for as long as the backend lives.
class QtFontEngine final : public gdi::FontEngine {
public:
    QtFontEngine() = default;
    QtFontEngine(const QtFontEngine&) = delete;
    QtFontEngine& operator=(const QtFontEngine&) = delete;

    const gdi::RealFont& Realise(const LOGFONT& logFont) override {
        EnsureApplication();
        auto [slot, added] = m_realised.try_emplace(KeyOf(logFont));
        if (added) {
            slot->second = std::make_unique<RealFont>(logFont);
        }
        return *slot->second;
    }
    std::string FamilyOf(const gdi::RealFont& font) override { return qt::FamilyOf(Real(font)); }
    gdi::FontMetrics MetricsOf(const gdi::RealFont& font) override { return qt::MetricsOf(Real(font)); }
    int TextWidth(const gdi::RealFont& font, std::string_view text) override {
        return qt::TextWidth(Real(font), text);
    }
    gdi::GlyphMask RenderText(const gdi::RealFont& font, std::string_view text) override {
        return qt::RenderText(Real(font), text);
    }

    // Every font GDI holds came from Realise.
    static const RealFont& Real(const gdi::RealFont& font) { return static_cast<const RealFont&>(font); }

private:
    std::map<FontKey, std::unique_ptr<RealFont>> m_realised;
};

}  // namespace

std::unique_ptr<gdi::FontEngine> CreateFontEngine() { return std::make_unique<QtFontEngine>(); }

void StartLoadingFonts() { FontconfigLoading::Instance().Start(); }

void FinishLoadingFonts() {
    FontconfigLoading::Instance().Wait();
    FontDatabaseFilling::Instance().Start();
}

void FinishFillingFontDatabase() { FontDatabaseFilling::Instance().Wait(); }

const RealFont& RealiseFont(const LOGFONT& logFont) {
    return QtFontEngine::Real(gdi::Graphics().Fonts().Realise(logFont));
}

const QFont& QtFontOf(const RealFont& font) { return font.Font(); }

std::string FamilyOf(const RealFont& font) { return QFontInfo(font.Font()).family().toStdString(); }

FontMetrics MetricsOf(const RealFont& font) { return font.Metrics(); }

int TextWidth(const RealFont& font, std::string_view text) {
    return QFontMetrics(font.Font()).horizontalAdvance(ToQString(text));
}

GlyphMask RenderText(const RealFont& font, std::string_view text) {
    const QString string = ToQString(text);
    const FontMetrics& metrics = font.Metrics();
    GlyphMask mask;
    mask.width = QFontMetrics(font.Font()).horizontalAdvance(string);
    mask.height = metrics.ascent + metrics.descent;
    if (mask.width <= 0 || mask.height <= 0) {
        return GlyphMask{};
    }
    QImage image(mask.width, mask.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font.Font());
        painter.setPen(Qt::white);
        painter.drawText(QPoint(0, metrics.ascent), string);
    }
    mask.coverage.resize(size_t(mask.width) * size_t(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < mask.width; ++x) {
            mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)] = qAlpha(row[x]) >= 128 ? 1 : 0;
        }
    }
    return mask;
}

std::u16string AnsiToUtf16(std::string_view text) { return kernel::Utf16FromAnsi(text); }

}  // namespace platform::qt
