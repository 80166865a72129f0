#pragma once

#include <QColor>
#include <QComboBox>

namespace zelvo {

// A drop-down of records with a first "none" choice ("No company", "All products", …). Its value is the chosen
// record's id, or empty for the none choice. A value set before its record is listed (the list is still loading,
// or it belongs to another filter) is kept and shown once the record appears; until then the none label shows.
class RecordSelect : public QComboBox {
    Q_OBJECT

public:
    struct Option {
        QString id;
        QString label;
        QColor dot; // invalid: no dot
    };

    explicit RecordSelect(const QString& noneLabel, QWidget* parent = nullptr);

    void setOptions(const QList<Option>& options);
    void setValue(const QString& id);
    const QString& value() const { return m_value; }
    bool hasOption(const QString& id) const { return findData(id) > 0; }

Q_SIGNALS:
    // The user chose another value (not emitted by setValue or setOptions).
    void valueChosen(const QString& id);

private:
    void showValue();

    QString m_value;
    bool m_updating = false;
};

} // namespace zelvo
