/*
 * Resolves requests for a font by charset, pixel height, pitch and doubling. Find searches the
 * cached entries. On a miss, AddConfigured adds entries from the charset's fonts setting. If that
 * adds nothing, AddDefault adds a system font, warning when the charset can't be drawn. New
 * entries go to the front, so Find sees the newest first. The entries are held in a std::list, so
 * the pointers handed out stay valid while more are added, until Clear. DisplayFont turns a cached
 * doubled font back into its display size.
 */
#include "ui/widgets/TFontCache.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "mime/charsets/CharsetFonts.h"
#include "mime/charsets/CharsetSettings.h"
#include "mime/charsets/Charsets.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "ui/widgets/QtText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace {

constexpr int NoFontText = 4278;
constexpr int FontProblemCaption = 4279;

int SystemHeight()
{
    return QFontInfo(QApplication::font()).pixelSize();
}

bool SystemIsFixed()
{
    return QFontInfo(QApplication::font()).fixedPitch();
}

QFont FontOf(const TCharsetFont& spec, int height, bool doubled)
{
    QFont font(ToQString(spec.face));
    // A doubled font is built at twice the height, at least 1 pixel; height 13 doubled gives 26.
    font.setPixelSize(std::max(1, doubled ? 2 * height : height));
    // Keeps the setting's weight within QFont's 100..900 range; a weight of 0 becomes 100.
    font.setWeight(QFont::Weight(std::clamp(spec.weight, 100, 900)));
    font.setItalic(spec.italic);
    return font;
}

} // namespace

QFont TFontCache::GetFont(const SubString& name, int height, bool fixedPitch, bool& doubled)
{
    // A height of 0 is resolved before the lookup, so entries are keyed by the real pixel size.
    if (height == 0)
        height = SystemHeight();
    // Charsets are compared upper case; an empty name stands for the default charset.
    const String charset = name.IsEmpty() ? DefaultCharset().Upper() : name.Upper();
    const TFontDesc* found = Find(charset, height, fixedPitch, doubled);
    if (!found)
        found = AddConfigured(charset, height, fixedPitch, doubled);
    if (!found)
        found = &AddDefault(charset, height, fixedPitch);
    // The caller learns from the entry whether the font really is doubled; a doubled request may
    // be answered with a plain font.
    doubled = found->isDoubled;
    return found->font;
}

TFontCache& TheFontCache()
{
    static TFontCache cache;
    return cache;
}

void TFontCache::Clear()
{
    entries.clear();
}

const TFontCache::TFontDesc* TFontCache::Find(const String& charset, int height, bool fixedPitch,
                                              bool doubled) const
{
    const Pitch pitch = fixedPitch ? Fixed : Proportional;
    for (const TFontDesc& entry : entries) {
        // An entry that may not be doubled answers doubled and plain requests alike, and an Either
        // entry answers both pitches. So a plain entry can answer a doubled request, and GetFont
        // then reports doubled as false.
        if (entry.charset == charset && entry.height == height &&
            (entry.isDoubled == doubled || !entry.mayBeDoubled) &&
            (entry.pitch == pitch || entry.pitch == Either))
            return &entry;
    }
    return nullptr;
}

const TFontCache::TFontDesc* TFontCache::AddConfigured(const String& charset, int height,
                                                       bool fixedPitch, bool doubled)
{
    const String value = CharsetFontsSetting(charset);
    if (value.IsEmpty())
        return nullptr;
    const TCharsetFonts fonts = ParseCharsetFonts(value);
    const auto add = [&](const TCharsetFont& spec, Pitch pitch) -> const TFontDesc* {
        if (!spec.present)
            return nullptr;
        const bool isDoubled = spec.mayBeDoubled && doubled;
        entries.push_front({charset, height, spec.mayBeDoubled, isDoubled, pitch,
                            FontOf(spec, height, isDoubled)});
        return &entries.front();
    };
    // When the setting names only one of the two fonts, that entry is marked Either and answers
    // both pitch requests.
    const TFontDesc* proportional =
        add(fonts.proportional, fonts.fixed.present ? Proportional : Either);
    const TFontDesc* fixed = add(fonts.fixed, fonts.proportional.present ? Fixed : Either);
    // A proportional request, or a setting without a fixed font, gets the proportional entry if
    // there is one, else the fixed one. When neither font is present the result is null, and
    // GetFont falls back to AddDefault.
    if (!fixedPitch || !fixed)
        return proportional ? proportional : fixed;
    return fixed;
}

const TFontCache::TFontDesc& TFontCache::AddDefault(const String& charset, int height,
                                                    bool fixedPitch)
{
    QFont system = QApplication::font();
    system.setPixelSize(height);
    // The application font is kept as it is when the charset maps to the same font charset as
    // ISO-8859-1, or is US-ASCII, and its pitch matches the request.
    const bool systemCharset =
        FontCharSet(charset) == FontCharSet("ISO-8859-1") || charset == "US-ASCII";
    if (systemCharset && fixedPitch == SystemIsFixed()) {
        entries.push_front(
            {charset, height, false, false, fixedPitch ? Fixed : Proportional, system});
        return entries.front();
    }
    QFont font = QFontDatabase::systemFont(fixedPitch ? QFontDatabase::FixedFont
                                                      : QFontDatabase::GeneralFont);
    font.setPixelSize(height);
    // Some platforms name no fixed font of their own; fontconfig's alias finds one.
    if (fixedPitch && !QFontInfo(font).fixedPitch()) {
        // Takes the first family the font database reports as fixed pitch; if there is none, the
        // font stays as it is.
        const QStringList families = QFontDatabase::families();
        const auto fixed = std::find_if(families.begin(), families.end(), [](const QString& f) {
            return QFontDatabase::isFixedPitch(f);
        });
        if (fixed != families.end())
            font.setFamily(*fixed);
    }
    const bool drawable = charset == "US-ASCII" || TCharsetDecoder(charset).IsKnown();
    // The failure entry uses the system font with pitch Either and doubling not allowed. It
    // therefore answers every later request for this charset and height, so the warning is shown
    // once for each.
    if (!drawable || QFontInfo(font).fixedPitch() != fixedPitch) {
        ThePrompter().MessageBox(FormatText(NoFontText, {charset}), LoadText(FontProblemCaption),
                                 Mb::IconWarning | Mb::Ok);
        entries.push_front({charset, height, false, false, Either, system});
        return entries.front();
    }
    entries.push_front({charset, height, false, false, fixedPitch ? Fixed : Proportional, font});
    return entries.front();
}

QFont DisplayFont(const QFont& cached, bool doubled)
{
    QFont font = cached;
    if (doubled) {
        // Halves the pixel size, at least 1: a 26-pixel doubled font is drawn at 13.
        font.setPixelSize(std::max(1, QFontInfo(cached).pixelSize() / 2));
        font.setStyleStrategy(QFont::PreferAntialias);
    } else {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}

void SetWindowCharset(QWidget& window, TFontCache& cache, const SubString& charset)
{
    bool doubled = false;
    // The request is for a plain, proportional font, and the doubled result is ignored.
    window.setFont(cache.GetFont(charset, QFontInfo(window.font()).pixelSize(), false, doubled));
}
