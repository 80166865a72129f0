// Renders an SVG into square PNGs for the desktop's icon theme:
//   zelvo-render-icon LOGO.svg OUTDIR SIZE...  writes OUTDIR/<SIZE>x<SIZE>/apps/com.zelvo.marketing.png
// The application icon thus always follows resources/logo.svg; nothing rendered is kept in the repository.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is argument 0, so at least four entries are needed: logo, output
    // folder and one size. Usage errors return 2; unreadable or unwritable files return 1.
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: zelvo-render-icon LOGO.svg OUTDIR SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "zelvo-render-icon: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    for (const QString& sizeText : arguments.mid(3)) {
        // toInt gives 0 for text that is not a whole number, so "48px" fails the check below;
        // images already written for earlier sizes stay on disk.
        const int size = sizeText.toInt();
        if (size <= 0) {
            std::fprintf(stderr, "zelvo-render-icon: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A QImage starts with uninitialised pixels, so it is cleared to transparent before
        // painting.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the SVG is scaled to the whole image, so every size shows the
        // full logo.
        renderer.render(&painter);
        painter.end();

        // Example: OUTDIR "icons" and size 48 give "icons/48x48/apps", where %2 fills both places.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(2)).arg(size);
        const QString file = folder + QStringLiteral("/com.zelvo.marketing.png");
        if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "zelvo-render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
