#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace zelvo {

class VerticalScrollArea;

// The frame both steps of an import share: the choices and the preview scroll, and the footer with "Back" and the
// import button stays in view below them on a short screen. Build the step's content into column(), then finish().
class ImportStepLayout {
public:
    explicit ImportStepLayout(QWidget* step);

    QVBoxLayout* column() const { return m_column; }
    // Puts the page in its scroll area with the footer below it.
    void finish(const QString& backName, const QString& importName, const QString& importText);
    QPushButton* backButton() const { return m_back; }
    QPushButton* importButton() const { return m_import; }

private:
    QWidget* m_step;
    QVBoxLayout* m_outer;
    VerticalScrollArea* m_scroll;
    QWidget* m_page;
    QVBoxLayout* m_column;
    QPushButton* m_back = nullptr;
    QPushButton* m_import = nullptr;
};

// A wrapping line of text, in the style role given (none for plain text).
QLabel* importLineLabel(const QString& name, const QString& role, QWidget* parent);

// A table to look at, not to edit or select in: no row numbers, every column as wide as its content.
QTableWidget* readOnlyTable(const QString& name, const QStringList& headers, QWidget* parent);

} // namespace zelvo
