/*
 * Builds the application's style sheet by filling placeholders in a template read from the
 * resources. styleSheetFor derives named colour roles from the palette, then replaces every
 * {{...}} token in turn: a role name becomes its colour, radius becomes themeRadius, and an icon
 * token becomes the path of an SVG recoloured in a role and written to a temporary folder that
 * lasts for the process.
 */
#include "StyleSheet.h"

#include "IconSvg.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zelvo {

namespace {

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Blends each channel and alpha linearly; t = 0.1 from a red of 0.5 toward white gives 0.5 ×
    // 0.9 + 1 × 0.1 = 0.55.
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t),
                            static_cast<float>(a.alphaF() * (1 - t) + b.alphaF() * t));
}

QHash<QString, QColor> roles(const ThemePalette& p)
{
    // A background below half lightness counts as dark, so the primary hover is lightened on dark
    // themes and darkened on light ones.
    const bool dark = p.background.lightnessF() < 0.5;
    QColor scrollHandle = p.mutedForeground;
    scrollHandle.setAlphaF(0.35f);
    QColor primaryDisabled = p.primary;
    primaryDisabled.setAlphaF(0.5f);
    return {
        {QStringLiteral("background"), p.background},
        {QStringLiteral("foreground"), p.foreground},
        {QStringLiteral("card"), p.card},
        {QStringLiteral("primary"), p.primary},
        {QStringLiteral("primaryForeground"), p.primaryForeground},
        {QStringLiteral("primaryHover"), mix(p.primary, dark ? Qt::white : Qt::black, 0.1)},
        {QStringLiteral("primaryDisabled"), primaryDisabled},
        {QStringLiteral("muted"), p.muted},
        {QStringLiteral("mutedForeground"), p.mutedForeground},
        {QStringLiteral("accent"), p.accent},
        {QStringLiteral("destructive"), p.destructive},
        {QStringLiteral("destructiveHover"), mix(p.destructive, Qt::black, 0.1)},
        {QStringLiteral("success"), p.success},
        {QStringLiteral("warning"), p.warning},
        {QStringLiteral("border"), p.border},
        {QStringLiteral("input"), p.input},
        {QStringLiteral("sidebar"), p.sidebar},
        {QStringLiteral("sidebarActive"), p.sidebarActive},
        {QStringLiteral("ring"), p.ring},
        {QStringLiteral("scrollHandle"), scrollHandle},
    };
}

// Style sheets refer to images by path, so recoloured icons are written once per colour into a folder that
// lives as long as the process.
QString iconFile(const QString& name, const QColor& color)
{
    static QTemporaryDir folder;
    // The file name carries the colour as AARRGGBB without its '#', so each name and colour pair
    // maps to one file, and later calls reuse it.
    const QString path = folder.filePath(name + u'-' + color.name(QColor::HexArgb).mid(1) + QStringLiteral(".svg"));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(iconSvg(name, color));
    }
    return QDir::fromNativeSeparators(path);
}

} // namespace

QString cssColor(const QColor& color)
{
    // Opaque colours print as #rrggbb; others print as rgba with alpha on the 0..255 scale, so
    // white with alpha 26 becomes rgba(255, 255, 255, 26).
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QString styleSheetFor(const ThemePalette& palette, Density density)
{
    static const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    static const QString comfortableTemplate = read(QStringLiteral(":/theme/style.qss"));
    // Templates are read once per process, and a missing resource reads as empty. The compact
    // rules come after the full template, so they override the earlier ones.
    static const QString compactTemplate = comfortableTemplate + read(QStringLiteral(":/theme/compact.qss"));
    const QString& sheetTemplate = density == Density::Compact ? compactTemplate : comfortableTemplate;
    const QHash<QString, QColor> colors = roles(palette);
    // Matches {{role}}, {{radius}} or {{icon:name:role}}; an unknown role yields a
    // default-constructed QColor from the hash.
    static const QRegularExpression token(QStringLiteral("\\{\\{([a-zA-Z]+)(?::([a-z0-9-]+):([a-zA-Z]+))?\\}\\}"));
    QString sheet;
    qsizetype last = 0;
    for (auto it = token.globalMatch(sheetTemplate); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Appends the template text between the previous token's end and this token's start, then
        // the replacement; the text after the last token is added once the loop ends.
        sheet += QStringView(sheetTemplate).sliced(last, match.capturedStart() - last);
        const QString head = match.captured(1);
        if (head == u"icon")
            sheet += iconFile(match.captured(2), colors.value(match.captured(3)));
        else if (head == u"radius")
            sheet += QString::number(themeRadius);
        else
            sheet += cssColor(colors.value(head));
        last = match.capturedEnd();
    }
    sheet += QStringView(sheetTemplate).sliced(last);
    return sheet;
}

} // namespace zelvo
