#include "ui/widgets/TextWidth.h"
#include "support/UiTestMain.h"

#include <QImage>
#include <QTest>

using namespace zelvo;

class TextWidthTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Account names in the transaction rows were cut ("Amex ca…") in a box as wide as QFontMetrics said they were,
    // because glyphs are laid out at fractional positions. A box of paintedTextWidth always holds its text whole, at
    // any size, on screen and on a high-resolution device.
    void aTextFitsTheWidthItIsGiven()
    {
        const QStringList texts{QStringLiteral("Amex card"), QStringLiteral("dkb"), QStringLiteral("Business Checking"),
                                QStringLiteral("Wise EUR"), QStringLiteral("Crédit Agricole — Pro")};
        QImage retina(10, 10, QImage::Format_ARGB32);
        retina.setDevicePixelRatio(2);
        for (const qreal pointSize : {8.25, 9.0, 9.75, 10.5, 11.3})
            for (const QPaintDevice* device :
                 {static_cast<const QPaintDevice*>(nullptr), static_cast<const QPaintDevice*>(&retina)}) {
                QFont font = QApplication::font();
                font.setPointSizeF(pointSize);
                for (const QString& text : texts) {
                    const int width = paintedTextWidth(font, text, device);
                    QCOMPARE(fittedText(font, text, width, device), text);
                    const QString cut = fittedText(font, text, width / 2, device);
                    QVERIFY2(cut.endsWith(QChar(0x2026)) || cut.isEmpty(), qPrintable(cut));
                }
            }
    }
};

ZELVO_UI_TEST(TextWidthTest)

#include "TextWidthTest.moc"
