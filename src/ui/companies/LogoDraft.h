#pragma once

#include <QString>

namespace zelvo {

// The logo of a company or product while its form is open. The record's own image (the one it had when the form
// opened) is only deleted once the form has been saved without it; an image imported while the form is open is
// the form's own, so it is deleted at once when it is replaced or removed, and when the form is cancelled. Every
// path through the form thus leaves exactly the saved record's image in the assets folder.
class LogoDraft {
public:
    // The form opens on a record whose logo is `stored` (empty for none or for a new record).
    void open(const QString& stored);

    const QString& path() const { return m_current; }
    const QString& stored() const { return m_stored; }

    // A newly imported image takes the place of the current one.
    void replace(const QString& imported);
    // "Remove image".
    void remove();
    // The record now holds path(): the image it held before goes, unless it is still the one shown.
    void saved();
    // The form closes without saving: an image imported here goes; the record's own stays.
    void cancel();

private:
    void discardIfOwn(const QString& path) const;

    QString m_stored;
    QString m_current;
};

} // namespace zelvo
